// The toolkit's looks side by side, written as PNG files under the build
// folder (gallery/*.png) for people to look at: every frame style, glyph and
// separator, the buttons in each look, an open pop-up menu, a window with a
// text field and the message boxes. Each screen is checked to read back from
// its file pixel for pixel.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "dialog_fixture.h"
#include "display/glyph.h"
#include "display/picture.h"
#include "display/png_writer.h"
#include "display/text.h"
#include "widgets/button.h"
#include "widgets/frame.h"
#include "widgets/message_box.h"
#include "widgets/popup_menu.h"
#include "widgets/text_field.h"
#include "widgets/window.h"

namespace fs = std::filesystem;

namespace {

// The position in this list fixes the picture slot: the first name loads into slot 1, so info.pkb,
// seventh here, is the picture 7 that the frame test asks for. A name added in the middle would
// shift the pictures of all the tests below.
const char* const iconFiles[] = {"up.pkb",   "del.pkb",  "edit.pkb",     "his.pkb",     "gp2.pkb",
                                 "pr2.pkb",  "info.pkb", "question.pkb", "excla.pkb",   "error.pkb",
                                 "root.pkb", "home.pkb", "open.pkb",     "favoris.pkb", "rep.pkb"};

// Drawn in this order, six to a row, so the 26 entries fill four rows and put two in a fifth. More
// than 30 would start a sixth row, which the picture test has no room for above its line of frames
// at y 440.
const int allStyles[] = {-61, -64, -63, -60, 0,  100, -3, 1,   4,   -4,   5,   2,   3,
                         -82, -83, 9,   6,   -6, -1,  -2, -10, -11, -122, -12, -13, -14};

class GalleryTest : public DialogScreenTest {
protected:
    // The base set-up runs first, since the file copying below needs the drive folder held in
    // Pc().dos.driveC. The fill comes last and gives each test a plain screen in colour 7.
    void SetUp() override {
        DialogScreenTest::SetUp();
        UseTheSystemFiles();
        FillBox(0, 0, 639, 479, 7);
    }

    // The system's own fonts and icons when they are there; the tiny font
    // of the fixture otherwise.
    static void UseTheSystemFiles() {
        fs::path home = fs::path(ORVANE_SOURCE_DIR) / "data" / "home";
        std::string drive = Pc().dos.driveC;
        // copy_file without options throws when the target exists, so the drive folder must not
        // hold these names yet. A name missing from the source folder is skipped.
        for (const char* name : {"Font.dat", "Mainfont.pkf"}) {
            if (fs::exists(home / name)) fs::copy_file(home / name, fs::path(drive) / name);
        }
        // The file is looked for on the drive before loading, so without it the font already in
        // place stays. If it is there but cannot be loaded, the tiny font is loaded again.
        if (fs::exists(fs::path(drive) / "Mainfont.pkf") &&
            !LoadLargeFont("Mainfont.pkf", loadCause)) {
            LoadTinyLargeFont();
        }
        if (fs::exists(fs::path(drive) / "Font.dat")) LoadSmallFont("Font.dat", loadCause);
        // Slots count from 1 and the array from 0: slot 5 takes iconFiles[4], gp2.pkb. A missing
        // icon leaves its slot alone and the loop goes on.
        for (int slot = 1; slot <= 15; ++slot) {
            fs::path icon = home / iconFiles[slot - 1];
            if (!fs::exists(icon)) continue;
            fs::copy_file(icon, fs::path(drive) / iconFiles[slot - 1]);
            LoadPicture(iconFiles[slot - 1], slot, loadCause);
        }
    }

    static void Label(int x, int y, const std::string& text) { DrawLargeText(x, y, text, 0); }

    static void Frame(int x, int y, int width, int height, int style, const std::string& caption,
                      int picture, int captionColour = 0, int fillColour = 3) {
        // DrawFrame works on local copies of the caption and colour, so no change it makes to them
        // can reach the caller.
        std::string text = caption;
        int colour = captionColour;
        DrawFrame(x, y, width, height, style, fillColour, text, colour, picture);
    }

    // Plays `script` on a fresh host over the screen as it stands, until the
    // script has run out with `routine` still running.
    void PlayOverScreen(const std::function<void(ScriptedHost&)>& script,
                        const std::function<void()>& routine) {
        // This host stands in for the fixture's own while the routine runs. Its script is filled
        // before the routine starts, because nothing returns here until the routine ends or the
        // script throws.
        ScriptedHost player;
        script(player);
        Machine& pc = Pc();
        pc.host = &player;
        pc.closeRequested = false;
        pc.onClose = [] { throw ScriptExhausted{}; };
        RunsUntilScriptEnds(routine);
        // The fixture's host goes back before `player` is destroyed at the end of this function;
        // otherwise the machine would keep a pointer to a dead object.
        pc.host = &host;
        pc.closeRequested = false;
        // A script may end with a button still down, as the pressed look of the buttons does.
        // Without this release the next routine would start with the button held.
        pc.mouse.left = pc.mouse.right = false;
        pc.mouse.x = 630;  // out of the way of the next routine
        pc.mouse.y = 5;
    }

    static void WriteGalleryPng(const std::string& name) {
        fs::path folder = fs::path(ORVANE_BUILD_DIR) / "gallery";
        fs::create_directories(folder);
        std::string path = (folder / (name + ".png")).string();
        ASSERT_TRUE(WriteScreenPng(Pc(), path, false)) << path;
        PngImage image = ReadPng(path);
        // Both sizes are checked before the pixels, because std::equal takes its length from the
        // screen alone and would read past the end of a smaller image. The comparison is on colour
        // indices, not on the palette.
        ASSERT_EQ(image.width, screenWidth);
        ASSERT_EQ(image.height, screenHeight);
        ScreenPixels screen = Screen();
        EXPECT_TRUE(std::equal(screen.begin(), screen.end(), image.indices.begin())) << path;
    }

    // Takes the top 25 rows of the screen. A test that repaints the whole screen must do so before
    // its heading, and keep its content below y 24.
    static void Heading(const std::string& title) {
        FillBox(0, 0, 639, 24, 1);
        DrawRomText(8, 4, title, 15);
    }
};

TEST_F(GalleryTest, FrameStylesWithCaptions) {
    Heading("DrawFrame: les 26 styles, avec texte");
    for (size_t i = 0; i < std::size(allStyles); ++i) {
        // Entry 13, style -82, lands in column 1 of row 2, so its frame is at x 120, y 170 and its
        // label starts at y 134.
        int column = i % 6;
        int row = i / 6;
        int x = 15 + 105 * column;
        int y = 70 + 50 * row;
        Label(x, y - 36, "style " + std::to_string(allStyles[i]));
        Frame(x, y, 90, 22, allStyles[i], "Texte", 0);
    }
    WriteGalleryPng("frames_captions");
}

TEST_F(GalleryTest, FrameStylesWithPictures) {
    Heading("DrawFrame: images (info; lignes -6 -82 -83 -122)");
    for (size_t i = 0; i < std::size(allStyles); ++i) {
        int column = i % 6;
        int row = i / 6;
        int x = 15 + 105 * column;
        // The rows are 64 apart instead of 50 because these frames are 14 pixels taller. The fifth
        // row ends up at y 340, which leaves the space for the line of frames at 440.
        int y = 84 + 64 * row;
        Label(x, y - 50, "style " + std::to_string(allStyles[i]));
        Frame(x, y, 90, 36, allStyles[i], "Jeux", 7);
    }
    // pictures with a text beside them (4, 5, 6) and the placed ones (2, 3, 11, 12)
    int x = 15;
    // Seven frames of 80 pixels, 88 apart, run from x 15 to 623 and just fit the width of 640. The
    // numbers are picture slots from iconFiles.
    for (int picture : {4, 5, 6, 2, 3, 11, 12}) {
        Frame(x, 440, 80, 30, -64, "Texte", picture);
        Label(x, 444, "image " + std::to_string(picture));
        x += 88;
    }
    WriteGalleryPng("frames_pictures");
}

TEST_F(GalleryTest, ArrowNamesGlyphsAndSeparators) {
    // The literals are cut after \x82 because a hexadecimal escape takes in every hexadecimal
    // digit that follows: the c of "ches" would become part of the number.
    Heading(
        "Fl\x82"
        "ches, glyphes et s\x82parateurs");
    // The names are passed as captions, and each is shown in two frame styles. The two halves of
    // the list differ in their capitals, so the spelling has to stay exactly as it is.
    const char* arrows[] = {"ArrOwU", "ArrOwD", "ArrOwL", "ArrOwR",
                            "aRRowD", "aRRowU", "aRRowL", "aRRowR"};
    for (int i = 0; i < 8; ++i) {
        int x = 20 + 76 * i;
        Label(x, 40, arrows[i]);
        Frame(x, 90, 40, 30, -64, arrows[i], 0);
        Frame(x, 140, 40, 30, 2, arrows[i], 0, 1);
    }
    // Each code stands next to its negative. The labels begin at x - 10, which lines them up with
    // the arrow columns above.
    const int codes[] = {22, -22, -1, 1, -2, 2, -11, 11};
    for (int i = 0; i < 8; ++i) {
        int x = 30 + 76 * i;
        Label(x - 10, 170, "code " + std::to_string(codes[i]));
        DrawGlyph(x, 200, codes[i], 4);
    }
    for (int style = 1; style <= 6; ++style) {
        int y = 250 + 30 * style;
        Label(20, y - 8, "s\x82parateur " + std::to_string(style));
        DrawSeparator(150, y, 300, style);
    }
    WriteGalleryPng("glyphs_separators");
}

TEST_F(GalleryTest, ButtonsOfEveryKindInEveryLook) {
    // Same colour number as the one given to Button below. The fill covers the heading band too,
    // so the heading is drawn after it.
    FillBox(0, 0, 639, 479, 3);
    Heading("Button: genres 1 \x85 10, normal / survol / enfonc\x82");
    struct Kind {
        int kind, width, height;
        const char* caption;
        int picture;
    };
    const Kind kinds[] = {{1, 60, 20, "OK", 0},    {2, 20, 20, "", 1},     {3, 20, 20, "", 2},
                          {4, 60, 20, "Bleu", 0},  {5, 60, 20, "Cinq", 0}, {6, 93, 16, "Groupe", 0},
                          {7, 60, 20, "Sept", 0},  {8, 60, 12, "Lien", 0}, {9, 93, 16, "Ligne", 0},
                          {10, 150, 18, "Jeux", 5}};
    const int columns[] = {150, 330, 510};
    const char* looks[] = {"normal", "survol", "enfonc\x82"};
    for (int look = 0; look < 3; ++look) Label(columns[look], 32, looks[look]);
    int row = 0;
    for (const Kind& k : kinds) {
        int bottom = 75 + 40 * row++;
        Label(20, bottom - 12, "genre " + std::to_string(k.kind));
        for (int look = 0; look < 3; ++look) {
            int x = columns[look];
            int y = bottom;
            // Position and caption are set afresh for each look, so nothing that Button leaves in
            // them carries over to the next column.
            std::string caption = k.caption;
            auto press = [&] {
                Button(x, y, k.width, k.height, 3, 20 + k.kind, caption, k.kind, 0, 1, 0, k.picture,
                       0, "");
            };
            // Each look is first drawn with screenDrawn at 0, which is all the normal column
            // needs. The other two call the same button again with screenDrawn at 1, this time
            // under a script that moves the mouse.
            state.screenDrawn = 0;
            press();
            if (look == 0) continue;
            state.screenDrawn = 1;
            int centreX = x + k.width / 2;
            // A button's y is its bottom edge, so the centre lies above it: the 60 x 20 button at
            // x 330, y 75 is pointed at in (360, 65).
            int centreY = y - k.height / 2;
            PlayOverScreen(
                [&](ScriptedHost& script) {
                    script.Move(centreX, centreY).Wait(0.8);
                    // The button is never let go in the script, so the screen is saved while it is
                    // still pressed.
                    if (look == 2) script.Down().Wait(0.2);
                },
                press);
        }
    }
    WriteGalleryPng("buttons");
}

TEST_F(GalleryTest, OpenPopupMenu) {
    FillBox(0, 0, 639, 479, 3);
    Heading(
        "PopupMenu: menu contextuel ouvert, rang\x82"
        "e 2 survol\x82"
        "e");
    int x = 150;
    int y = 150;
    std::string caption = "Jeux";
    state.screenDrawn = 0;
    Button(x, y, 257, 18, 3, 9, caption, 10, 0, 1, 0, 5, 0, "");
    state.menuLabels[1] = "Editer";
    state.menuLabels[2] = "Supprimer";
    state.menuLabels[3] = "Ajouter aux favoris";
    // The menu opens at y 152, just under the button. Its rows are 16 high and start 3 pixels
    // lower, so row 2 spans 171 to 187 and the pointer at y 180 highlights it.
    PlayOverScreen([](ScriptedHost& script) { script.Move(170, 180).Wait(1.0); },
                   [&] { PopupMenu(150, 152, 3, 0); });
    WriteGalleryPng("popup_menu");
}

TEST_F(GalleryTest, WindowWithTextField) {
    FillBox(0, 0, 639, 479, 3);
    // OpenWindow is given -1 for both and must put the real place into x and y, since everything
    // below is laid out from them. The y is the bottom edge, hence the subtractions.
    int x = -1;
    int y = -1;
    int body = state.panelColour;
    OpenWindow(x, y, 300, 135, 1, "Nouveau groupe", body, 0);
    Label(x + 12, y - 105, "Nom du groupe:");
    // This frame surrounds the text field opened below: it reaches from y - 78 to y - 58, and the
    // 16 rows of the field begin at y - 75. Its fill of 15 is also what the field picks up as
    // background from the row above it.
    Frame(x + 11, y - 58, 280, 20, -10, "", 0, 0, 15);
    state.screenDrawn = 0;
    for (auto [left, width, caption, code] :
         {std::tuple{x + 80, 50, "OK", -2}, std::tuple{x + 160, 70, "ANNULER", -3}}) {
        int buttonX = left;
        int buttonY = y - 12;
        std::string text = caption;
        Button(buttonX, buttonY, width, 20, 3, code, text, 1, 0, 1, 0, 0, 0, "");
    }
    // The wait lets the field empty the keyboard before the text is typed. No Enter follows, so
    // the picture shows the field still open with its cursor, and in capitals because upper case
    // is asked for.
    PlayOverScreen([](ScriptedHost& script) { script.Wait(0.1).Key("Jeux video"); },
                   [&] { TextField(x + 15, y - 75, 33, 50, 0, 1, "", 0); });
    WriteGalleryPng("window_text_field");
}

TEST_F(GalleryTest, MessageBoxOfEveryType) {
    struct Box {
        const char* name;
        const char* title;
        int titleColour;
        const char* message;
        const char* type;
        int picture;
    };
    const Box boxes[] = {
        {"message_ok", "information", 1, "Le programme est termin\x82.", "ok", 1},
        {"message_ouinon", "quitter", 1, "Voulez-vous vraiment quitter?", "ouinon", 2},
        {"message_okaide", "attention", 1, "Le nom est trop long.", "okaide", 3},
        {"message_okcancel", "erreur", 4, "Impossible de lire le fichier.", "okcancel", 4},
        {"message_two_lines", "erreur", 4,
         "Le r\x82pertoire du groupe ne peut pas \x88tre cr\x82\x82, le disque est plein ou "
         "prot\x82g\x82 en \x82"
         "criture.",
         "ok", 3},
    };
    for (const Box& box : boxes) {
        // The script ends with the box still open on the screen, so each box starts from a
        // repainted one.
        FillBox(0, 0, 639, 479, 3);
        // MessageBox rewrites its message in sentence case, so it needs a string of its own and
        // not the constant.
        std::string message = box.message;
        PlayOverScreen(
            [](ScriptedHost& script) { script.Wait(0.5); },
            [&] { MessageBox(box.title, box.titleColour, message, box.type, box.picture, 0); });
        WriteGalleryPng(box.name);
    }
}

}  // namespace
