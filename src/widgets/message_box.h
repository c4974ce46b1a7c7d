#pragma once

#include <string>

#include "core/by_ref.h"

// Box types as "ok" or "ouinon" (compared in upper case); returns the chosen button's code
// (-2 OK, -3 ANNULER, -4 OUI, -5 NON, -6 AIDE). The message is written back in
// sentence case.
// The codes of the message-box buttons, as MessageBox returns them.
enum MessageAnswer {
    answerOk = -2,
    answerAnnuler = -3,
    answerOui = -4,
    answerNon = -5,
    answerAide = -6
};

int MessageBox(const std::string& title, int titleColour, ByRef<std::string> message,
               const std::string& boxType, int pictureKind, int pauseAfterClick);
int NotAvailable();
// An "Erreur" box with OK; its answer is also left in state.messageResult.
int ShowError(const std::string& text);
