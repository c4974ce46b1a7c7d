// The window on virtual displays of several sizes: its first size, the
// screen drawn at the largest integer scale that fits once resized, centred
// on black; and no window at all where there is no display.

#include <sys/wait.h>

#include <filesystem>

#include "desktop_fixture.h"
#include "x_display_fixture.h"

namespace fs = std::filesystem;

namespace {

struct SizeCase {
    const char* name;
    const char* screen;                // of the virtual display
    std::vector<std::string> options;  // after --drive
    const char* firstSize;             // of the window, as xdotool gives it
    int width, height;                 // it is resized to
    int scale, left, top;              // where the screen must then be
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class WindowSizeTest : public XDisplayTest, public ::testing::WithParamInterface<SizeCase> {
protected:
    void SetUp() override {
        screenSize = GetParam().screen;
        XDisplayTest::SetUp();
    }
};

bool IsBlack(uint32_t pixel) { return (pixel & 0xFFFFFF) == 0; }

// The screen as the headless host shows it, with the pointer at restSpot
// (after the screen set-up has put it in the middle).
PngImage HeadlessScreen(const std::string& drive) {
    std::string png = MakeScratchDir("shot") + "/main.png";
    std::string script = "wait 1\nmove " + std::to_string(restSpot.x) + " " +
                         std::to_string(restSpot.y) + "\nwait 1\nshot " + png + " pointer\n";
    RunResult run = RunOrvane({"--drive", "C=" + drive}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadPng(png);
}

uint32_t Colour(const PngImage& image, int x, int y) {
    const uint8_t* rgb = &image.paletteRgb[size_t(image.at(x, y)) * 3];
    return uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
}

// The clock's corner of the status bar shows the real time in the window.
bool InClock(int x, int y) { return x >= 590 && y >= 455; }

TEST_P(WindowSizeTest, ScreenAtTheLargestScaleThatFitsCentredOnBlack) {
    const SizeCase& c = GetParam();
    PngImage expected = HeadlessScreen(MakeDesktopDrive("headless", {}, {}));
    ASSERT_EQ(expected.width, 640);
    StartProgram(MakeDesktopDrive("drive", {}, {}), c.options);
    std::string window = FindWindow();
    ASSERT_FALSE(window.empty()) << "no window named Vyr Orvane; " << ProgramLog();
    Pause(1.5);
    EXPECT_NE(XDo("getwindowgeometry " + window).find(std::string("Geometry: ") + c.firstSize),
              std::string::npos)
        << XDo("getwindowgeometry " + window);

    XDo("windowmove " + window + " 0 0");
    XDo("windowfocus --sync " + window);
    XDo("windowsize " + window + " " + std::to_string(c.width) + " " + std::to_string(c.height));
    Pause(0.5);
    // Two moves: the driver sees a motion even where the X pointer already was.
    for (int offset : {-20, 0}) {
        XDo("mousemove " + std::to_string(c.left + restSpot.x * c.scale + c.scale / 2) + " " +
            std::to_string(c.top + (restSpot.y + offset) * c.scale + c.scale / 2));
        Pause(0.3);
    }
    Pause(1.5);
    RootShot shot = ShootRoot();
    ASSERT_EQ(shot.width, c.width);
    ASSERT_EQ(shot.height, c.height);

    // Every window pixel is black beside the screen, and inside it the
    // colour of the screen pixel it enlarges.
    int stray = 0, wrong = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            int screenX = (x - c.left) / c.scale, screenY = (y - c.top) / c.scale;
            bool inside = x >= c.left && y >= c.top && screenX < 640 && screenY < 480;
            if (!inside) {
                stray += !IsBlack(shot.at(x, y));
            } else if (!InClock(screenX, screenY)) {
                wrong += shot.at(x, y) != Colour(expected, screenX, screenY);
            }
        }
    }
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WindowSizeTest,
    ::testing::Values(SizeCase{"Laptop", "1366x768", {}, "640x480", 1366, 768, 1, 363, 144},
                      SizeCase{"FullHdScaleClamped",
                               "1920x1080",
                               {"--scale", "3"},
                               "1280x960",
                               1920,
                               1080,
                               2,
                               320,
                               60}),
    [](const auto& info) { return std::string(info.param.name); });

// With no display to open a window on, the program stops at once with
// status 2, suggests the headless host, and creates nothing.
TEST(NoDisplay, WindowModeExitsTwoBeforeCreatingTheHome) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
    };
    const std::vector<Case> cases = {
        {"unset", {}},
        {"offscreen", {"DISPLAY=:9999", "SDL_VIDEODRIVER=offscreen"}},
        {"dummy", {"SDL_VIDEODRIVER=dummy"}},
    };
    for (const Case& c : cases) {
        std::string drive = MakeScratchDir(std::string("drive-") + c.name);
        std::string log = drive + "/../err-" + c.name + ".txt";
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
        for (const std::string& setting : c.environment) command += " " + setting;
        command += " timeout 10 " + std::string(ORVANE_BINARY) + " --drive C=" + drive + " 2>" +
                   log + " >/dev/null";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.name;
        EXPECT_NE(ReadFileBytes(log).find("--headless"), std::string::npos)
            << c.name << ": " << ReadFileBytes(log);
        EXPECT_FALSE(fs::exists(drive + "/orvane")) << c.name;
    }
}

}  // namespace
