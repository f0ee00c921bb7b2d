/*
 * Shows questions and notices on the main window. Each starts with the heading at the left margin,
 * then shows either the Continue button or the two answer buttons. Each hide turns off the same
 * controls but leaves captions and the prompt as they are.
 */
#include "rules/question_display.h"

#include "core/session.h"

namespace velkor {

void showMarginHeading(Session& s, const std::string& text) {
    Control& heading = s.w.spiel.lblUeberschrift;
    // The left is set every time because other phases, such as the start editor's end, move the
    // heading elsewhere.
    heading.left = kHeadingLeftMargin;
    heading.caption = text;
    heading.visible = true;
}

void showNotice(Session& s, const std::string& heading) {
    showMarginHeading(s, heading);
    s.w.spiel.cmdWeiter.visible = true;
}

void hideNotice(Session& s) {
    SpielModel& w = s.w.spiel;
    w.lblUeberschrift.visible = false;
    w.cmdWeiter.visible = false;
}

void showQuestion(Session& s, const std::string& heading, const std::string& yes,
                  const std::string& no, Prompt prompt) {
    SpielModel& w = s.w.spiel;
    showMarginHeading(s, heading);
    w.cmdJa.caption = yes;
    w.cmdNein.caption = no;
    w.prompt = prompt;
    w.cmdJa.visible = true;
    w.cmdNein.visible = true;
}

void hideQuestion(Session& s) {
    SpielModel& w = s.w.spiel;
    w.lblUeberschrift.visible = false;
    w.cmdJa.visible = false;
    w.cmdNein.visible = false;
}

}  // namespace velkor
