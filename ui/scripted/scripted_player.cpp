/*
 * Connects a scripted player to the scripted platform. The constructor installs the platform's
 * idle hook and question hook, and act turns each input wait into one call of the matching virtual
 * answer. The helpers read the session's current prompt and the country owners.
 */
#include "ui/scripted/scripted_player.h"

#include "core/session.h"
#include "ui/scripted/scripted_platform.h"

namespace velkor {

ScriptedPlayer::ScriptedPlayer(Session& s, ScriptedPlatform& p) : s_(s), p_(p) {
    // Both hooks hold this, so the player must stay alive for as long as the platform can call
    // them.
    p_.whenIdle = [this](WaitKind kind) { act(kind); };
    p_.answerQuestion = [this](const std::string&) -> std::optional<MsgResult> {
        // Every Yes/No box without a scripted answer gets the same reply, whatever its text says.
        return wantsAnotherGame ? MsgResult::kYes : MsgResult::kNo;
    };
}

void ScriptedPlayer::act(WaitKind kind) {
    ++actions;
    beforeAction(kind);
    switch (kind) {
        case WaitKind::kAcknowledge:
            p_.pressOk();
            break;
        case WaitKind::kQuestion:
            answerQuestion();
            break;
        case WaitKind::kClick:
            clickCountry();
            break;
        case WaitKind::kNumber:
            enterNumber();
            break;
        case WaitKind::kDialog:
            pressDialogButton();
            break;
        // A pause queues nothing, yet it is still counted in actions.
        case WaitKind::kPause:
            break;
    }
}

Prompt ScriptedPlayer::prompt() const {
    return s_.w.spiel.prompt;
}

int ScriptedPlayer::firstFreeCountry() const {
    // Countries run from 1 to kCountries, and owner 0 means nobody holds one; when all are held
    // the loop ends and 0 comes back.
    for (int c = 1; c <= kCountries; ++c)
        if (s_.g.countryOwner[c] == 0) return c;
    return 0;
}

}  // namespace velkor
