// The serial module on real pseudo-terminals: the test holds the far end.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "actions/scope_port.h"
#include "app/startup.h"
#include "devices/conversation.h"
#include "devices/port_names.h"
#include "platform/posix/serial_device.h"
#include "state/comm_io.h"
#include "state/line_settings.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"

namespace nocta::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

class Pty {
public:
    Pty() {
        openpty(&master, &slave, nullptr, nullptr, nullptr);
        path = ttyname(slave);
    }
    ~Pty() {
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
    }
    void Send(const std::string& bytes) { ASSERT_EQ(write(master, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }
    std::string Take(std::size_t n) {
        std::string got;
        char buffer[512];
        for (int tries = 0; got.size() < n && tries < 200; ++tries) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(master, &set);
            timeval tv{0, 10000};
            if (select(master + 1, &set, nullptr, nullptr, &tv) > 0) {
                ssize_t r = read(master, buffer, sizeof buffer);
                if (r > 0) got.append(buffer, r);
            }
        }
        return got;
    }
    void Vanish() {
        close(master);
        master = -1;
        close(slave);
        slave = -1;
    }
    int master = -1, slave = -1;
    std::string path;
};

struct CommTest : ::testing::Test {
    TestApp t;
    PosixSerialSystem serial;
    Pty pty;
    CommIO& comm = t.app.comm;
    void SetUp() override { comm.Attach(&serial, &t.events, nullptr); }
    void TearDown() override { comm.CommClose(3); }
    // Lets the pty carry the bytes to the other side.
    static void Settle() { std::this_thread::sleep_for(milliseconds(30)); }
};

TEST_F(CommTest, ReadReturnsAtOnceWhenNothingWaits) {
    ASSERT_EQ(comm.CommOpen(3, pty.path, kSettings9600Stop1), 0);
    std::string data = "stale";
    int32_t count = 10;
    auto start = steady_clock::now();
    EXPECT_EQ(comm.CommRead(3, data, count), 0);
    EXPECT_EQ(data, "");
    EXPECT_LT(steady_clock::now() - start, milliseconds(50));
    EXPECT_GE(t.events.pumped, 1);
}

TEST_F(CommTest, ReadWaitsForTheCountOnceTheFirstBytesAreIn) {
    ASSERT_EQ(comm.CommOpen(3, pty.path, kSettings9600Stop1), 0);
    pty.Send("abc");
    Settle();
    std::thread late([&] {
        std::this_thread::sleep_for(milliseconds(100));
        pty.Send("defghi");
    });
    std::string data;
    int32_t count = 9;
    EXPECT_EQ(comm.CommRead(3, data, count), 9);
    late.join();
    EXPECT_EQ(data, "abcdefghi");
}

TEST_F(CommTest, ReadDeliversWhatArrivedWhenTheTotalTimeRunsOut) {
    comm.timeouts.readTotalConstantMs = 200;  // count 9: 209 ms in all
    ASSERT_EQ(comm.CommOpen(3, pty.path, kSettings9600Stop1), 0);
    pty.Send("abc");
    Settle();
    std::string data;
    int32_t count = 9;
    auto start = steady_clock::now();
    EXPECT_EQ(comm.CommRead(3, data, count), 3);
    auto took = steady_clock::now() - start;
    EXPECT_EQ(data, "abc");
    EXPECT_GE(took, milliseconds(200));
    EXPECT_LT(took, milliseconds(1000));
}

TEST_F(CommTest, ReadNeverDeliversFewerThanWereWaiting) {
    ASSERT_EQ(comm.CommOpen(3, pty.path, kSettings9600Stop1), 0);
    pty.Send("123456789012");
    Settle();
    std::string data;
    int32_t count = 4;
    EXPECT_EQ(comm.CommRead(3, data, count), 12);
    EXPECT_EQ(data, "123456789012");
}

TEST_F(CommTest, EveryByteValuePassesBothWays) {
    ASSERT_EQ(comm.CommOpen(3, pty.path, kSettings9600Stop1), 0);
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(comm.CommWrite(3, all), 256);
    EXPECT_EQ(pty.Take(256), all);
    pty.Send(all);
    Settle();
    std::string data;
    int32_t count = 256;
    EXPECT_EQ(comm.CommRead(3, data, count), 256);
    EXPECT_EQ(data, all);
}

TEST_F(CommTest, OpenAppliesTheSettingsInRawMode) {
    struct Case {
        const char* text;
        speed_t speed;
        bool twoStop;
    };
    for (Case c : {Case{kSettings9600Stop1, B9600, false}, Case{kSettings9600Stop2, B9600, true},
                   Case{kSettings4800Stop1, B4800, false}}) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(comm.CommOpen(3, pty.path, c.text), 0);
        termios tio{};
        ASSERT_EQ(tcgetattr(pty.slave, &tio), 0);
        EXPECT_EQ(cfgetospeed(&tio), c.speed);
        EXPECT_EQ((tio.c_cflag & CSIZE), static_cast<tcflag_t>(CS8));
        EXPECT_FALSE(tio.c_cflag & PARENB);
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStop);
        EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO | ISIG));
        EXPECT_FALSE(tio.c_iflag & (IXON | ICRNL | ISTRIP));
        EXPECT_EQ(comm.SlotSettings(3).baud, c.speed == B9600 ? 9600 : 4800);
        EXPECT_EQ(comm.CommClose(3), 0);
    }
}

TEST_F(CommTest, SecondOpenOfASlotIsRefusedAndTheFirstStaysInUse) {
    ASSERT_EQ(comm.CommOpen(3, pty.path, kSettings9600Stop1), 0);
    EXPECT_EQ(comm.CommOpen(3, pty.path, kSettings9600Stop2), -1);
    EXPECT_EQ(comm.commLastError.code, -1);
    EXPECT_EQ(comm.commLastError.operation, "CommOpen");
    EXPECT_EQ(comm.commLastError.message, "Port in use.");
    EXPECT_EQ(comm.CommWrite(3, "x"), 1);
    EXPECT_EQ(pty.Take(1), "x");
    termios tio{};
    tcgetattr(pty.slave, &tio);
    EXPECT_FALSE(tio.c_cflag & CSTOPB);  // the refused open changed nothing
}

TEST_F(CommTest, CloseOfASlotNotOpenSucceeds) {
    EXPECT_EQ(comm.CommClose(3), 0);
    EXPECT_FALSE(comm.IsOpen(3));
}

TEST_F(CommTest, UnparsableSettingsFailAfterTheOpenAndLeaveTheSlotOpen) {
    EXPECT_NE(comm.CommOpen(3, pty.path, "baud=9600 parity=Q data=8 stop=1"), 0);
    EXPECT_EQ(comm.commLastError.operation, "CommOpen (BuildCommDCB)");
    EXPECT_EQ(comm.commLastError.code, EINVAL);
    EXPECT_FALSE(comm.commLastError.message.empty());
    EXPECT_TRUE(comm.IsOpen(3));
    EXPECT_EQ(comm.CommClose(3), 0);
    EXPECT_EQ(comm.CommOpen(3, pty.path, kSettings9600Stop1), 0);
}

TEST_F(CommTest, AnotherProgramCannotShareTheOpenPort) {
    ASSERT_EQ(comm.CommOpen(3, pty.path, kSettings9600Stop1), 0);
    CommIO other;
    other.Attach(&serial, nullptr, nullptr);
    EXPECT_EQ(other.CommOpen(3, pty.path, kSettings9600Stop1), EBUSY);
    EXPECT_EQ(other.commLastError.operation, "CommOpen (CreateFile)");
    EXPECT_EQ(other.commLastError.message, "Device or resource busy");
    other.CommClose(3);
    comm.CommClose(3);
    EXPECT_EQ(other.CommOpen(3, pty.path, kSettings9600Stop1), 0);
    other.CommClose(3);
}

TEST_F(CommTest, MissingDeviceFailsAtTheOpenWithTheSystemsText) {
    EXPECT_EQ(comm.CommOpen(3, "/dev/nocta-no-such-port", kSettings9600Stop1), ENOENT);
    EXPECT_EQ(comm.commLastError.operation, "CommOpen (CreateFile)");
    EXPECT_EQ(comm.commLastError.message, "No such file or directory");
    EXPECT_FALSE(comm.IsOpen(3));
}

TEST_F(CommTest, AVanishedDeviceFailsReadsAndWrites) {
    ASSERT_EQ(comm.CommOpen(3, pty.path, kSettings9600Stop1), 0);
    pty.Vanish();
    std::string data;
    int32_t count = 4;
    EXPECT_EQ(comm.CommRead(3, data, count), -1);
    EXPECT_EQ(comm.commLastError.operation, "CommRead (ClearCommError)");
    EXPECT_EQ(comm.CommWrite(3, "abc"), -1);
    EXPECT_EQ(comm.commLastError.operation, "CommWrite (WriteFile)");
    EXPECT_NE(comm.commLastError.message.find("  COMM Error Flags = "), std::string::npos);
    EXPECT_EQ(comm.CommClose(3), 0);
}

TEST_F(CommTest, AClosedSlotFailsReadsAndWrites) {
    std::string data;
    int32_t count = 4;
    EXPECT_EQ(comm.CommRead(3, data, count), -1);
    EXPECT_EQ(comm.CommWrite(3, "abc"), -1);
}

TEST_F(CommTest, SlotOutsideOneToFourIsARunTimeError) {
    EXPECT_EQ(comm.CommOpen(5, pty.path, kSettings9600Stop1), 9);
    EXPECT_EQ(comm.commLastError.operation, "CommOpen");
    EXPECT_EQ(comm.CommClose(0), 9);
    EXPECT_EQ(comm.CommFlush(7), 9);
    std::string data;
    int32_t count = 1;
    EXPECT_EQ(comm.CommRead(-1, data, count), -1);
    EXPECT_EQ(comm.commLastError.operation, "CommRead");
    EXPECT_EQ(comm.CommWrite(9, "x"), 0);
    EXPECT_EQ(comm.commLastError.operation, "CommWrite");
}

TEST_F(CommTest, FlushDiscardsWaitingBytes) {
    ASSERT_EQ(comm.CommOpen(3, pty.path, kSettings9600Stop1), 0);
    pty.Send("old reply#");
    Settle();
    EXPECT_EQ(comm.CommFlush(3), 0);
    std::string data;
    int32_t count = 10;
    EXPECT_EQ(comm.CommRead(3, data, count), 0);
}

TEST(LineSettings, SettingsTexts) {
    struct Case {
        const char* text;
        bool ok;
        LineSettings expected;
    };
    const Case cases[] = {
        {"baud=9600 parity=N data=8 stop=1", true, {9600, 'N', 8, 1}},
        {"baud=9600 parity=N data=8 stop=2", true, {9600, 'N', 8, 2}},
        {"baud=4800 parity=N data=8 stop=1", true, {4800, 'N', 8, 1}},
        {"baud=19200 parity=e data=7 stop=1", true, {19200, 'E', 7, 1}},
        {"baud=9600", true, {9600, 'O', 7, 2}},  // only the named fields change
        {"", false, {}},
        {"baud=9601 parity=N data=8 stop=1", false, {}},
        {"baud=9600 parity=X data=8 stop=1", false, {}},
        {"baud=9600 parity=N data=9 stop=1", false, {}},
        {"baud=9600 parity=N data=8 stop=1.5", false, {}},
        {"speed=9600", false, {}},
        {"baud=9600 baud=4800", false, {}},
        {"9600,n,8,1", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LineSettings settings{1200, 'O', 7, 2};
        EXPECT_EQ(AmendLineSettings(c.text, settings), c.ok);
        if (c.ok)
            EXPECT_EQ(settings, c.expected);
        else
            EXPECT_EQ(settings, (LineSettings{1200, 'O', 7, 2}));
    }
}

TEST(PortNames, ComNamesMapToDevices) {
    TempDir dir;
    std::filesystem::create_symlink("/dev/serial/by-id/usb-nothing-plugged", dir.path() / "COM2");
    dir.Write("COM3", "");
    auto env = [](const std::string& name) {
        return name == "NOCTA_COM4" ? std::string("/dev/pts/77") : std::string();
    };
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"COM1", "/dev/ttyUSB0"},
        {"COM8", "/dev/ttyUSB7"},
        {"COM2", (dir.path() / "COM2").string()},  // a link, even to an unplugged adapter
        {"COM3", (dir.path() / "COM3").string()},
        {"COM4", "/dev/pts/77"},
        {"/dev/ttyS0", "/dev/ttyS0"},
        {"COM0", "COM0"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveComDevice(c.name, dir.str(), env), c.expected) << c.name;
    // The environment wins over a link in files.appDir.
    auto env2 = [](const std::string& name) {
        return name == "NOCTA_COM2" ? std::string("/dev/pts/5") : std::string();
    };
    EXPECT_EQ(ResolveComDevice("COM2", dir.str(), env2), "/dev/pts/5");
}

// Linux refuses ports to users outside the dialout group; root never sees it,
// so a device system that refuses stands in.
class RefusingSystem : public SerialSystem {
public:
    int code = EACCES;
    std::unique_ptr<SerialPort> Open(const std::string&, int& errorCode) override {
        errorCode = code;
        return nullptr;
    }
    std::string ErrorText(int) override { return "Permission denied"; }
};

TEST(OpenFailure, PermissionRefusalSaysHowToFixIt) {
    TestApp t;
    RefusingSystem refusing;
    AttachSerial(t.app, refusing);
    t.s.telescope.comPort = 2;
    EXPECT_FALSE(OpenScopePort(t.app.comm, t.s.telescope.comPort, kSettings9600Stop1, &t.dialogs));
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    const std::string& text = t.dialogs.messagesShown[0].text;
    EXPECT_EQ(text.substr(0, text.find('\n')), "UNABLE TO OPEN COM 2");
    EXPECT_NE(text.find("/dev/ttyUSB1"), std::string::npos);
    EXPECT_NE(text.find("dialout"), std::string::npos);
    EXPECT_NE(text.find("log out"), std::string::npos);
    EXPECT_FALSE(t.app.comm.IsOpen(3));
}

TEST(OpenFailure, TheSecondLineNamesTheDeviceAndTheCauseForEveryCause) {
    struct Case {
        int code;
        const char* second;
    };
    const Case cases[] = {
        {ENOENT, "/dev/ttyUSB1: no such device \u2014 is the adapter plugged in?"},
        {ENODEV, "/dev/ttyUSB1: no such device \u2014 is the adapter plugged in?"},
        {ENXIO, "/dev/ttyUSB1: no such device \u2014 is the adapter plugged in?"},
        {EBUSY, "/dev/ttyUSB1 is in use by another program."},
        {ENOTTY, "/dev/ttyUSB1: not a serial port."},
        {EIO,
         "/dev/ttyUSB1: the device does not answer (input/output error) \u2014 unplug the adapter and plug it in "
         "again."},
        {ECONNREFUSED, "/dev/ttyUSB1: Permission denied."},  // the system's own words for the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TestApp t;
        RefusingSystem refusing;
        refusing.code = c.code;
        AttachSerial(t.app, refusing);
        t.s.telescope.comPort = 2;
        EXPECT_FALSE(OpenScopePort(t.app.comm, t.s.telescope.comPort, kSettings9600Stop1, &t.dialogs));
        ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
        EXPECT_EQ(t.dialogs.messagesShown[0].text, std::string("UNABLE TO OPEN COM 2\n") + c.second);
    }
}

}  // namespace
}  // namespace nocta::testing
