// Files that no menu of the system could be: a FIFO or a device in place of
// a home file, files far too large, too little memory. Each stops the
// start-up with the loading report, or the command line with status 2,
// without hanging and without an uncaught exception.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The cause row of the loading report (row 10 of the text screen).
std::string CauseRow(const std::string& out) {
    std::string rest = out;
    for (int row = 0; row < 9; ++row) {
        size_t end = rest.find('\n');
        if (end == std::string::npos) return "";
        rest = rest.substr(end + 1);
    }
    return rest.substr(0, rest.find('\n'));
}

enum class Put { fifo, large, longLine };

struct Hostile {
    const char* file;  // in the home
    Put put;
    const char* cause;  // how the report's row starts, as printed (UTF-8)
};

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.file; }

void PutHostile(const std::string& path, Put put) {
    fs::remove(path);
    if (put == Put::fifo) {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    } else if (put == Put::large) {
        // A gigabyte that takes no room: nothing of it may be read.
        WriteFileBytes(path, "");
        fs::resize_file(path, std::uintmax_t(1) << 30);
    } else {
        WriteFileBytes(path, "1\r\n" + std::string(5000, 'A') + "\r\nx\r\ny\r\n");
    }
}

class HostileHome : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileHome, StopsWithTheLoadingReport) {
    std::string drive = MakeSampleDrive("drive");
    PutHostile(drive + "/orvane/" + GetParam().file, GetParam().put);
    RunResult run = RunOrvane({"--drive", "C=" + drive}, "");
    EXPECT_EQ(run.status, 1) << run.err;
    std::string row = CauseRow(run.out);
    EXPECT_EQ(row.rfind(GetParam().cause, 0), 0u) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileHome,
    ::testing::Values(
        Hostile{"init.cfg", Put::fifo, "Init.cfg: pas un fichier ordinaire: C:\\orvane\\init.cfg"},
        Hostile{"Libre.mnu", Put::fifo,
                "Libre.mnu: pas un fichier ordinaire: C:\\orvane\\Libre.mnu"},
        Hostile{"Font.dat", Put::fifo, "Font.dat: pas un fichier ordinaire"},
        Hostile{"Mainfont.pkf", Put::fifo, "Mainfont.pkf: pas un fichier ordinaire"},
        Hostile{"info.pkb", Put::fifo, "info.pkb: pas un fichier ordinaire"},
        Hostile{"Recent.cfg", Put::fifo,
                "Recent.cfg: pas un fichier ordinaire: C:\\orvane\\Recent.cfg"},
        Hostile{"Libre.mnu", Put::large,
                "Libre.mnu: fichier trop grand (plus de 512 Ko): C:\\orvane\\Libre.mnu"},
        Hostile{"Mainfont.pkf", Put::large, "Mainfont.pkf: fichier trop grand (plus de 2 Mo)"},
        Hostile{"Recent.cfg", Put::longLine,
                "Recent.cfg: ligne trop longue (plus de 4096 octets), ligne 2:"}),
    [](const ::testing::TestParamInfo<Hostile>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        return name + (info.param.put == Put::fifo    ? "Fifo"
                       : info.param.put == Put::large ? "Large"
                                                      : "LongLine");
    });

TEST(HostileCommandLine, AFifoOrADeviceIsNoScriptAndNoFont) {
    std::string dir = MakeScratchDir("files");
    std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::vector<std::string> lines[] = {{"--script", fifo},
                                              {"--script", "/dev/zero"},
                                              {"--rom-font", fifo},
                                              {"--rom-font", "/dev/zero"}};
    for (const std::vector<std::string>& line : lines) {
        std::string command = std::string(ORVANE_BINARY) + " --headless";
        for (const std::string& word : line) command += " " + word;
        int status = std::system((command + " </dev/null >/dev/null 2>" + dir + "/err").c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << command;
        EXPECT_NE(ReadFileBytes(dir + "/err").find("not a regular file"), std::string::npos)
            << command;
    }
}

// Under a memory ceiling a large (but allowed) free list either loads or
// ends with the loading report; an oversized one is refused unread.
TEST(HostileHome, UnderAMemoryCeilingEveryEndIsTheLoadingReport) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more than any ceiling here";
#else
    std::string drive = MakeSampleDrive("drive");
    std::string libre = drive + "/orvane/Libre.mnu";
    std::string entries = "170000\r\n";
    for (int k = 0; k < 170000; ++k) entries += "1\r\n";
    const struct {
        std::string bytes;
        int megabytes;
    } cases[] = {{entries, 64}, {entries, 32}, {entries, 28}, {entries, 24}, {"", 64}};
    std::string dir = MakeScratchDir("runs");
    for (const auto& c : cases) {
        if (c.bytes.empty()) {
            PutHostile(libre, Put::large);
        } else {
            WriteFileBytes(libre, c.bytes);
        }
        std::string command = "ulimit -v " + std::to_string(c.megabytes * 1024) + "; exec " +
                              ORVANE_BINARY + " --headless --drive C=" + drive + " >" + dir +
                              "/out 2>" + dir + "/err </dev/null";
        int status = WEXITSTATUS(std::system(command.c_str()));
        std::string err = ReadFileBytes(dir + "/err");
        if (status == 127) continue;  // the libraries alone need more here
        EXPECT_TRUE(status == 0 || status == 1) << c.megabytes << " MB: " << status << err;
        EXPECT_EQ(err.find("internal error"), std::string::npos) << err;
        if (status == 1) {
            EXPECT_EQ(CauseRow(ReadFileBytes(dir + "/out")).rfind("Libre.mnu: ", 0), 0u);
        }
        if (c.bytes.empty()) {
            EXPECT_EQ(status, 1) << "a gigabyte was read";
        }
    }
#endif
}

// The largest script allowed, every byte of it a key to type, under the
// same ceiling: refused on the command line, never ended by the allocator.
TEST(HostileCommandLine, UnderAMemoryCeilingTheLargestScriptOfKeysIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more than any ceiling here";
#else
    std::string dir = MakeScratchDir("files");
    std::string line = "key " + std::string(100, 'a') + "\n";
    std::string script;
    while (script.size() + line.size() <= (4u << 20)) script += line;
    WriteFileBytes(dir + "/keys.txt", script);
    std::string command = "ulimit -v 65536; exec " + std::string(ORVANE_BINARY) +
                          " --headless --drive C=" + dir + " --script " + dir +
                          "/keys.txt </dev/null >/dev/null 2>" + dir + "/err";
    int status = WEXITSTATUS(std::system(command.c_str()));
    std::string err = ReadFileBytes(dir + "/err");
    EXPECT_EQ(status, 2) << err;
    EXPECT_NE(err.find("more than 100000 steps"), std::string::npos) << err;
#endif
}

}  // namespace
