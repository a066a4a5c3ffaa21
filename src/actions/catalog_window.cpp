#include "actions/catalog_window.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "actions/ask_until_valid.h"
#include "actions/catalog_record.h"
#include "actions/main_window_actions.h"
#include "actions/search.h"
#include "kernel/catalog_contents.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/catalog_files.h"
#include "state/catalog_window_model.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/search_state.h"
#include "storage/durable_file.h"
#include "views/main_window.h"

namespace nocta {

namespace fs = std::filesystem;

namespace {

bool Hidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

// Choosing a catalog ends the search: files closed, list emptied, limits off.
void ResetSearchState(ProgramState& s, MainWindowModel& f, SearchSession& session) {
    ResetSearch(s, f, session);
    s.search.catalogOpen = false;
    s.search.bestOfMode = false;
    s.search.minAltitude = -90;
    s.search.faintestMagnitude = 100;
    s.object.riseSetValid = false;
}

// Larger files are not read to be counted (the window opens at once): their
// count is their size over the record length, as "about".
constexpr long long kMaxCountedBytes = 64LL * 1024 * 1024;

// The contents of the catalog at `path`; the estimate's records alone, with
// `about` set, for a very large one; nullptr when it cannot be read.
const CatalogContents* ContentsOf(CatalogWindowModel& w, const std::string& path, bool& about) {
    about = false;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    const long long time = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    for (auto& c : w.counted)
        if (c.path == path && c.size == info.st_size && c.time == time) {
            about = info.st_size > kMaxCountedBytes;
            return &c.contents;
        }
    CatalogWindowModel::Counted counted{path, info.st_size, time, {}};
    if (info.st_size > kMaxCountedBytes) {
        counted.contents.records = static_cast<long>(info.st_size / 102);
        about = true;
    } else {
        std::string text;
        if (!ReadRegularFile(path, text)) return nullptr;
        counted.contents = CountCatalogContents(text);
    }
    for (auto& c : w.counted)
        if (c.path == path) {
            c = std::move(counted);
            return &c.contents;
        }
    w.counted.push_back(std::move(counted));
    return &w.counted.back().contents;
}

// The folder and file lists of `w.folder`, with each file's record count.
void FillLists(CatalogWindowModel& w) {
    w.folderList.items.clear();
    fs::path folder(w.folder);
    if (folder.has_relative_path()) w.folderList.items.push_back("..");
    for (auto& name : ListSubfolders(w.folder)) w.folderList.items.push_back(name);
    w.folderList.selected = -1;
    w.fileList.items = ListCatalogFiles(w.folder, w.pattern);
    w.fileList.selected = -1;
    w.fileCounts.clear();
    for (const auto& name : w.fileList.items) {
        bool about = false;
        const CatalogContents* c = ContentsOf(w, (fs::path(w.folder) / name).string(), about);
        w.fileCounts.push_back(!c ? std::string()
                                  : (about ? "about " : "") + GroupedCount(c->records) +
                                        (c->records == 1 ? " record" : " records"));
    }
}

void CloseWindowAndShowMain(App& app) {
    app.catalogWindow.window.visible = false;
    app.mainWindow.visible = true;
    RefreshAll(app);
}

}  // namespace

std::vector<std::string> ListCatalogFiles(const std::string& folder, const std::string& pattern) {
    // "*.NCT": the extension after the star, compared without regard to case.
    std::string suffix = UpperCase(pattern.size() > 1 && pattern.front() == '*' ? pattern.substr(1) : pattern);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (Hidden(name) || name.size() < suffix.size()) continue;
        if (UpperCase(Right(name, suffix.size())) != suffix) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ListSubfolders(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (Hidden(name) || !it->is_directory(typeError)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string NewCatalogFileName(const std::string& answer) {
    if (UpperCase(Right(answer, 4)) == ".NCT") return answer;
    if (answer.size() >= 4 && answer[answer.size() - 4] == '.') return answer.substr(0, answer.size() - 3) + "NCT";
    return answer + ".NCT";
}

void OnCatalog(App& app) {
    if (app.search.scanning) return;
    auto& s = app.state;
    auto& w = app.catalogWindow;
    w.window.backColour = s.appearance.dialogBackColour;
    w.window.foreColour = s.appearance.foreColour;
    s.search.bestOfMode = false;
    OnCatalogWindowLoad(app);
    w.window.visible = true;
}

void OnCatalogWindowLoad(App& app) {
    auto& s = app.state;
    auto& w = app.catalogWindow;
    if (Left(s.files.catalogFileName, 4) == "FULL") {
        w.defaultCatalogButton.enabled = false;
        w.defaultCatalogButton.tooltip = " ";
    } else {
        w.defaultCatalogButton.enabled = true;
        w.defaultCatalogButton.tooltip = "Click to return to default catalog 'full.nct'";
    }
    // The lists start where the catalogs are and keep their folder afterwards.
    if (w.folder.empty()) w.folder = !s.files.catalogDir.empty() ? s.files.catalogDir : s.files.appDir;
    FillLists(w);
    bool about = false;
    const CatalogContents* c = ContentsOf(w, CatalogPath(s), about);
    w.contents = !c || about ? std::string() : s.files.catalogFileName + ": " + DescribeCatalogContents(*c);
}

void OnCatalogFolderChanged(App& app, const std::string& folder) {
    auto& w = app.catalogWindow;
    std::error_code ec;
    fs::path path = fs::absolute(fs::path(folder), ec);
    if (ec) return;
    w.folder = path.lexically_normal().string();
    if (w.folder.size() > 1 && w.folder.back() == '/') w.folder.pop_back();
    FillLists(w);
    w.window.visible = true;
}

void OnCatalogFolderOpened(App& app, int row) {
    auto& w = app.catalogWindow;
    if (row < 0 || row >= static_cast<int>(w.folderList.items.size())) return;
    const std::string& name = w.folderList.items[static_cast<std::size_t>(row)];
    fs::path folder(w.folder);
    OnCatalogFolderChanged(app, (name == ".." ? folder.parent_path() : folder / name).string());
}

void OnCatalogFileChosen(App& app, int row) {
    auto& s = app.state;
    auto& w = app.catalogWindow;
    if (row < 0 || row >= static_cast<int>(w.fileList.items.size())) return;
    std::string fileName = w.fileList.items[static_cast<std::size_t>(row)];
    w.fileList.selected = row;
    ResetSearchState(app.state, app.mainWindow, app.search);
    s.files.catalogDir = w.folder;
    OpenCatalog(app, fileName, w.folder);
    CloseWindowAndShowMain(app);
}

void OnDefaultCatalog(App& app) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    s.files.catalogFileName = "FULL.NCT";
    CloseCatalogFile(app);
    s.files.catalogDir = s.files.appDir;
    ResetSearchState(app.state, app.mainWindow, app.search);
    s.object.addable = true;
    ReadCatalogHeader(app);
    f.simpleSearchButton.enabled = true;
    f.simpleSearchButton.caption = "Simple Search";
    f.detailedSearchButton.enabled = true;
    bool endsWithSlash = !s.files.appDir.empty() && s.files.appDir.back() == '/';
    f.generalNote.caption = "Catalog = " + s.files.appDir + (endsWithSlash ? "" : "/") + s.files.catalogFileName;
    CloseWindowAndShowMain(app);
}

void OnNewCatalog(App& app) {
    auto& s = app.state;
    auto& w = app.catalogWindow;
    auto& dialogs = app.platform.dialogs;
    std::string answer = dialogs.InputBox("Enter new Catalog file name or click 'OK' to keep the old one",
                                          "Create New Catalog File", "");
    if (answer.empty()) {
        w.window.visible = false;
        return;
    }
    // A name already taken by a folder, a device or a pipe can never be a catalog file.
    const std::string name = NewCatalogFileName(answer);
    std::error_code ec;
    const fs::file_status taken = fs::status(fs::path(w.folder.empty() ? s.files.appDir : w.folder) / name, ec);
    if (fs::exists(taken) && !fs::is_regular_file(taken)) {
        dialogs.MessageBox("CANNOT OPEN CATALOG " + name, MessageButtons::Ok);
        return;
    }
    s.files.catalogFileName = name;
    CloseCatalogFile(app);
    s.search.catalogOpen = false;
    s.object.addable = true;
    const std::string prompt = "Specify Catalog Epoch (1900-2100)";
    std::string epoch = dialogs.InputBox(prompt, "Catalog Epoch", "2000");
    if (!epoch.empty()) {
        epoch = AskAgainUntil(dialogs, epoch, {prompt, "Set Catalog Epoch", "2000"},
                              [](const std::string& e) { return !(NumericValue(e) < 1900 || NumericValue(e) > 2100); });
        s.object.catalogEpoch = NumericValue(epoch);
    }
    s.files.catalogDir = w.folder.empty() ? s.files.appDir : w.folder;
    CloseWindowAndShowMain(app);
}

}  // namespace nocta
