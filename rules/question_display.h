// The two ways a phase asks the person on the main window: a heading with
// "Continue" to acknowledge, and a heading with a yes and a no button. The
// transfer and the attack ask alike.
#pragma once

#include <string>

#include "ui/spiel_model.h"

namespace velkor {

struct Session;

// A heading at the left margin, where the questions of a turn stand.
void showMarginHeading(Session& s, const std::string& text);

// The heading at the left margin and the button to go on.
void showNotice(Session& s, const std::string& heading);
void hideNotice(Session& s);
// The heading at the left margin, the two buttons with their captions, and
// the prompt the answer belongs to.
void showQuestion(Session& s, const std::string& heading, const std::string& yes,
                  const std::string& no, Prompt prompt);
void hideQuestion(Session& s);

}  // namespace velkor
