/*
 * Lays out the help text and draws it inside an Ok dialog. ShowHelpWindow passes DrawHelpContents
 * to ShowOkDialog as the drawing step. That step takes the window's place from the shared state,
 * so it belongs inside the dialog. The lines are built afresh at each drawing, with state.homeDir
 * as it then stands.
 */
#include "desktop/help_window.h"

#include <string>
#include <vector>

#include "core/shared_state.h"
#include "display/cp437.h"
#include "display/dos_paths.h"
#include "display/glyph.h"
#include "display/platform.h"
#include "display/text.h"
#include "widgets/ok_dialog.h"

namespace {

constexpr int helpLevel = 2;
constexpr int helpWidth = 500;
constexpr int helpHeight = 360;
constexpr int lineSpacing = 15;

struct HelpLine {
    int colour;  // 1 for a heading, 0 for its lines
    std::string text;
};

// Where drive C: lies on this machine, for the user looking for the files.
std::string HomeOnDisk() {
    // The path is converted before it is measured, so the cut counts screen characters and cannot
    // split a UTF-8 sequence. An 80-character path loses its first 23 and becomes "..." plus the
    // last 57, 60 in all.
    ResolvedPath resolved;
    if (!ResolveDosPath(state.homeDir, resolved)) return "";
    std::string path = Utf8ToCp437(resolved.host);
    constexpr size_t longest = 60;
    return path.size() <= longest ? path : "..." + path.substr(path.size() - longest + 3);
}

// A literal is split after an escape such as \x82 when the next letter is a hex digit, which the
// escape would otherwise swallow.
std::vector<HelpLine> HelpLines() {
    std::vector<HelpLine> lines = {
        {1, "La souris"},
        {0, "Clic sur un groupe: l'ouvrir; sur un programme: le lancer."},
        {0,
         "Clic droit sur une entr\x82"
         "e: l'\x82"
         "diter, la supprimer, l'ajouter aux favoris."},
        {0, "Pointeur pos\x82 sur un bouton du panneau: son menu s'ouvre."},
        {1, "Le clavier"},
        {0,
         "Fl\x8a"
         "ches: choisir une entr\x82"
         "e; Entr\x82"
         "e: l'ouvrir ou la lancer."},
        {0,
         "Retour arri\x8a"
         "re: monter d'un groupe; Echap: menu principal."},
        {0, "Tab: les boutons du panneau; Alt+N, A, C, R, F: leurs menus."},
        {0,
         "Dans un menu: fl\x8a"
         "ches et Entr\x82"
         "e; Echap ferme les fen\x88tres."},
        {0, "F1: cette aide. Dans Lancer un programme, F1 ouvre le navigateur."},
        {0, "Tapez un nom: chercher un programme ou un groupe dans tout le menu."},
        {1, "Les fichiers du menu"},
        {0, "Menu principal et favoris: " + state.homeDir + "\\init.cfg"},
        {0, "Chaque groupe: son r\x82pertoire, avec dirinfo.cfg et Libre.mnu"},
        {0,
         "Programmes r\x82"
         "cents: " +
             state.homeDir + "\\Recent.cfg"},
    };
    std::string onDisk = HomeOnDisk();
    if (!onDisk.empty()) lines.push_back({0, "Sur le disque: " + onDisk});
    lines.push_back({1, std::string("Version ") + ORVANE_VERSION + " (Vyr Orvane v1.05c Beta)"});
    return lines;
}

void DrawHelpContents() {
    // windowY is the bottom edge, hence the subtraction. With all 17 lines, the last starts at top
    // + 30 + 16 * 15 + 3 * 4 = top + 282.
    int left = state.windowX;
    int top = state.windowY - state.windowHeight;
    MouseHide();
    int y = top + 30;
    for (const HelpLine& line : HelpLines()) {
        if (line.colour == 1 && y > top + 30) y += 4;  // a little air before a heading
        DrawLargeText(left + (line.colour == 1 ? 10 : 20), y, line.text, line.colour);
        y += lineSpacing;
    }
    MouseShow();
}

}  // namespace

void ShowHelpWindow() {
    // Left nonzero, the command would send the main loop's next pass to the dispatch again.
    state.menuCommand = 0;
    ShowOkDialog(helpWidth, helpHeight, "Aide", helpLevel, DrawHelpContents);
}
