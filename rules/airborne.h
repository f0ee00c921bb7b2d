// The airborne-assault dialog as the attack orders use it: the texts of its
// three forms and the showing of them.
#pragma once

#include <string>

namespace velkor {

struct Session;

// Whether the current player may still order an airborne assault: the
// option is on and his contingent is above 0.
bool airborneAvailable(const Session& s);

// The information that no assault can be ordered (option off, or contingent
// used up), and the offer of one; both start with the reason given.
std::string airborneInformationText(const Session& s, const std::string& reason);
std::string airborneOfferText(const Session& s, const std::string& reason);

// Shows the information, or the offer when an assault is available, and
// waits for the player. Returns true when he accepted an assault; the
// contingent is then lowered by one.
bool offerAirborneAssault(Session& s, const std::string& reason);

// Announces the computer's assault from attackFrom to attackTo for six
// seconds; the contingent shown is the one after the assault.
void announceComputerAirborne(Session& s);

}  // namespace velkor
