/*
 * Parses host addresses and drives network play around each game. A hosted game starts from an
 * armed port, which configured turns into a listener and a NetworkHost that seats the human
 * generals and gathers guests; the remote seats are then written to the hosted-game file. When an
 * unfinished game is started again and the file's seats still match its human generals, the host
 * can be resumed with the same port and codes. A join is stored by askToJoin or joinFirst and used
 * once by playJoinedGame, which connects, runs the guest and reports why the game ended.
 */
#include "net/network_play.h"

#include <charconv>

#include "core/file_bytes.h"
#include "files/autosave.h"
#include "files/damaged_file.h"
#include "files/files.h"
#include "files/hosted_game_file.h"
#include "files/replace_file.h"
#include "ui/wait.h"

namespace velkor::net {

namespace {

// Accepts only a whole decimal number from 1 to 65535 with nothing after it: "8080" gives 8080,
// while "", "0", "80x", "70000" and a value too large for int (from_chars reports out of range)
// give nothing.
std::optional<int> portNumber(const std::string& text) {
    int port = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || port < 1 ||
        port > 65535)
        return std::nullopt;
    return port;
}

// Strips spaces and tabs at both ends; text of only blanks gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::pair<std::string, int>> parseHostAddress(const std::string& raw) {
    const std::string text = trimmed(raw);
    if (text.empty() || text.size() > 255) return std::nullopt;
    std::string host = text;
    int port = kDefaultPort;
    // Bracketed form: "[::1]:900" gives host "::1" and port 900, "[::1]" keeps the default port,
    // "[]" is refused, and anything after ']' must be ':' and a valid port.
    if (text[0] == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos || close == 1) return std::nullopt;
        host = text.substr(1, close - 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return std::nullopt;
            const auto p = portNumber(rest.substr(1));
            if (!p) return std::nullopt;
            port = *p;
        }
    } else if (const auto colon = text.find(':');
               colon != std::string::npos && text.find(':', colon + 1) == std::string::npos) {
        // Reached only when the text holds exactly one colon; with two or more, as in "fe80::1",
        // the whole text stays the host with the default port.
        host = text.substr(0, colon);
        const auto p = portNumber(text.substr(colon + 1));
        if (!p || host.empty()) return std::nullopt;
        port = *p;
    }
    // The cast to unsigned char lets bytes above 127 through while spaces, control characters,
    // slashes and '@' end the parse.
    for (const char c : host)
        if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '\\' || c == '@')
            return std::nullopt;
    return std::pair{host, port};
}

NetworkGames::NetworkGames(RelayPlatform& relay, Network& network, std::string gameVersion)
    : relay_(relay), network_(network), version_(std::move(gameVersion)) {}

NetworkGames::~NetworkGames() = default;

// Only arms the port; configured opens the listener once the next game is set up.
void NetworkGames::hostNextGame(Session& s) {
    armedPort_ = kDefaultPort;
    // The game here makes room for the hosted one, as "New game" does.
    s.pending = PendingCommand::kNeuesSpiel;
}

// Runs its own modal loop and checks both fields on each press of Join. The error label keeps the
// last complaint until the input is valid or the window is cancelled.
void NetworkGames::askToJoin(Session& s) {
    JoinModel& w = s.w.join;
    w.joinRequested = w.cancelRequested = 0;
    w.lblError.caption.clear();
    s.platform.showWindow(w, true);
    for (;;) {
        pumpEvents(s);
        if (w.cancelRequested) break;
        if (w.joinRequested) {
            w.joinRequested = 0;
            const auto address = parseHostAddress(w.txtAddress.caption);
            const auto code = parseJoinCode(w.txtCode.caption);
            if (!address) {
                w.lblError.caption = "That is no address of a machine.";
            } else if (!code) {
                w.lblError.caption =
                    "A join code has 16 letters and digits, like 7K4M-Q2XD-9HPA-3RTW.";
            } else {
                join_ = Join{address->first, address->second, *code};
                break;
            }
        }
        s.platform.waitForEvents(s.platform.now() + kWaitLimitSeconds, WaitKind::kDialog);
    }
    s.platform.closeWindow(w);
    // The game here ends; the joined one takes its place.
    if (join_) throw GameEnded{false};
}

void NetworkGames::configured(Session& s) {
    GameState& g = s.g;
    std::optional<HostedGame> resumed;
    // A port armed by --host or "host next game" takes precedence, so the hosted-game file is
    // looked at only when nothing is armed and startMode is 1.
    if (!armedPort_ && g.startMode == 1) {
        // The unfinished game was hosted: its players may come back.
        const std::string file = s.platform.findFile(kHostedGameFile);
        // A missing file is read as kNotHosted, which is not reported as damage.
        const auto bytes = file.empty() ? std::nullopt : readFileBytes(file, 4096);
        const HostedGameRead read = bytes ? decodeHostedGame(bytes->data(), bytes->size())
                                          : HostedGameRead{{}, HostedGameError::kNotHosted};
        if (!file.empty() && !read.ok()) {
            // Damaged: kept aside for a look, never written over.
            const std::string copy = setDamagedFileAside(s, file);
            tellDamaged(s, "The file of the hosted game " + file,
                        std::string("it cannot be read (") + hostedGameErrorName(read.error) + ")",
                        copy.empty() ? "The game goes on at this machine alone."
                                     : "It is kept as " + copy +
                                           ", and the game goes on at this machine alone.");
        }
        // Resuming needs at least one stored seat, and each seat's general must still be human
        // under the same name.
        bool same = read.ok() && !read.game.seats.empty();
        for (const HostedSeat& seat : read.game.seats)
            same = same && g.settings.kind[seat.general] == kHuman &&
                   g.settings.name[seat.general] == seat.name;
        if (same &&
            s.platform.messageBox(
                "This game was hosted for generals at other machines. Host it again ?",
                "Network game", MsgIcon::kQuestion, MsgButtons::kYesNo) == MsgResult::kYes) {
            resumed = read.game;
            armedPort_ = read.game.port;
        }
    }
    if (!armedPort_) return;
    const int port = *armedPort_;
    // Cleared before listening, so a failed listen is not tried again at the next configure.
    armedPort_.reset();
    std::string error;
    std::unique_ptr<Listener> listener = network_.listen(port, error);
    if (!listener) {
        s.platform.messageBox(
            "Velkor cannot host the game at port " + std::to_string(port) + ": " + error,
            "Network game", MsgIcon::kError, MsgButtons::kOk);
        return;
    }
    host_ = std::make_unique<NetworkHost>(s, relay_, std::move(listener), version_);
    host_->seatHumanGenerals();
    if (resumed)
        for (const HostedSeat& seat : resumed->seats) host_->restoreSeat(seat.general, seat.code);
    if (onGathering) onGathering(*host_);
    // If the guests are not gathered, the host is dropped and the hosted-game file is deleted.
    if (!gatherGuests(s, *host_)) {
        host_.reset();
        s.platform.deleteFile(kHostedGameFile);
        return;
    }
    writeHostedGame(s);
}

void NetworkGames::writeHostedGame(Session& s) {
    HostedGame game;
    game.port = host_->port();
    // Only seats at other machines that the computer does not play are stored; with none, no file
    // remains.
    for (const Seat& seat : host_->seats())
        if (seat.remote && !seat.computerPlays)
            game.seats.push_back({seat.general, seat.code, seat.name});
    if (game.seats.empty()) {
        s.platform.deleteFile(kHostedGameFile);
        return;
    }
    // Unwritten, the game goes on; only a resumed game could not be hosted
    // again with the same codes.
    replaceFile(kHostedGameFile, encodeHostedGame(game));
}

void NetworkGames::ended(Session& s) {
    if (!host_) return;
    // The callback sees the host before finish tells the other machines.
    if (onFinished) onFinished(*host_);
    host_->finish();
    host_.reset();
    // Kept as long as the unfinished game it belongs to.
    if (s.platform.findFile(autosaveFileName(s.g.settings.scenario)).empty())
        s.platform.deleteFile(kHostedGameFile);
}

bool NetworkGames::playJoinedGame(Session& s) {
    if (!join_) return false;
    const Join join = *join_;
    // Consumed before connecting, so a failed join is not tried again.
    join_.reset();
    Connection c = network_.connect(join.host, join.port, join.code, 10.0);
    std::string why;
    if (!c.link) {
        why = describeConnectError(c.error, join.host, join.port);
    } else {
        resetGameState(s.g);
        loadSettings(s);
        NetworkGuest guest(s, relay_, std::move(c.link), version_);
        if (onJoined) onJoined(guest);
        why = runGuest(s, guest);
    }
    if (onJoinedGameEnded) onJoinedGameEnded(s, why);
    s.platform.closeAllWindows();
    s.w.spielOpen = false;
    // An empty reason means the host ended the game normally, and it is shown as information
    // rather than as an error.
    s.platform.messageBox(why.empty() ? "The game at the host is over." : why, "Network game",
                          why.empty() ? MsgIcon::kInformation : MsgIcon::kError, MsgButtons::kOk);
    return true;
}

}  // namespace velkor::net
