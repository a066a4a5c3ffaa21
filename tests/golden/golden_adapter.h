// The one place that knows the program's identifiers: it drives the program
// (which handler a "search" or a "tick" is) and names every recorded field with
// a stable label. The transcripts and the rest of the harness use only labels.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace golden {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Zone {
    double biasMinutes = 0;          // UT = local + bias, west positive
    double daylightBiasMinutes = 0;  // added while daylight saving is on
    bool daylightNow = false;
};

struct Instant {
    int year, month, day, hour, minute, second;
};

// One telescope exchange seen by the recording serial port.
struct SerialEvent {
    std::string kind;   // "open", "settings", "write", "read", "close"
    std::string bytes;  // written or handed back
};

class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::string& AppDir() const;
    void CopyShippedFile(const std::string& name);

    // The fake computer clock and its zone; the program reads it on the next refresh.
    void SetClock(const Instant& local, const Zone& zone);
    // The home file the program reads at start: place in degrees (north, west
    // positive) and telescope model code, written by the program's own writer.
    void WriteHome(double latitudeDegrees, double westLongitudeDegrees, double scopeModel, int comPort);

    void Start();  // the start procedure, no command line
    void Tick();   // the main window's timer

    // Answers for the next input boxes; message boxes answer OK/Yes unless queued ("no", "cancel").
    void AnswerInputs(const std::vector<std::string>& answers);
    void AnswerMessages(const std::vector<std::string>& answers);
    // Every prompt asked since the last call, in order, as text lines.
    std::vector<std::string> TakeDialogs();

    void Search(const std::string& name);  // the simple search button (name typed in)
    void NextMatch();
    void SelectCatalog(const std::string& fileName);  // catalog window: pick a file of AppDir
    void DefaultCatalog();
    void PickBody(int row);  // Solar System list row 0..9
    void BodyRowCount(int& rows) const;
    // The object button: first name typed, RA/Dec chosen, OK; the rest through input boxes.
    void EnterObject(const std::string& name, const std::vector<std::string>& answers);
    void AddObject();  // appends the shown object to the catalog
    void SaveMatches();
    void WriteLog(const std::vector<std::string>& notes);
    void SaveHome(const std::string& name);
    void BestOf();

    // Telescope: a recording serial device stands for every port.
    void AttachRecordingSerial();
    void QueueSerialReply(const std::string& bytes);  // handed back by the following reads
    // The far end: given the bytes just written, the bytes it answers. A
    // conversation that writes more than `writeLimit` times throws.
    void SetSerialResponder(std::function<std::string(const std::string&)> responder, int writeLimit = 400);
    std::vector<SerialEvent> TakeSerial();
    void ChooseTelescope(int row, int comRow);  // telescope window: row, port, OK
    void GoTo();
    void ReadBack();          // load the position from the scope
    void UploadLocation();    // telescope window's upload button
    void DownloadLocation();  // the scope's location and time read in

    // Every window model's controls, labelled.
    Fields Controls() const;
    // The raw doubles and texts of the current position state.
    Fields Position() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace golden
