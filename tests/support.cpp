/*
 * Provides the test scaffolding: a temporary play folder that becomes the working directory, a
 * board fixture that loads a scenario's map into a scripted session, and helpers for log lines and
 * raw file bytes. Play folders nest. Each one records the folder that was innermost when it was
 * made and puts it back when destroyed, so they must end in reverse order of creation.
 * BoardFixture declares its folder before its session, so the folder is already the working
 * directory when ScriptedSession asks dataCopiesInUse.
 */
#include "tests/support.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "core/map_data.h"
#include "ui/spiel_window.h"

namespace velkor::test {

namespace fs = std::filesystem;

namespace {

// The innermost play folder in use; tests run one at a time.
const PlayFolder* innermost = nullptr;

}  // namespace

std::shared_ptr<DataFolder> shippedData() {
    return std::make_shared<DataFolder>(VELKOR_DATA_DIR);
}

PlayFolder::PlayFolder(FolderStart start)
    : dataCopies_(start == FolderStart::kDataCopies), outer_(innermost) {
    // The process id plus this counter keeps names apart across processes and within one, e.g. the
    // second folder of process 4242 is velkor-test-4242-1.
    static std::atomic<int> counter{0};
    previous_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("velkor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears anything left under the same name by an earlier run before the folder is made anew.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Only regular files are copied; subdirectories of the data folder are skipped.
    if (dataCopies_)
        for (const auto& entry : fs::directory_iterator(VELKOR_DATA_DIR))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), dir_ / entry.path().filename());
    fs::current_path(dir_);
    // Set last, so dataCopiesInUse sees this folder only once it is complete and current.
    innermost = this;
}

bool PlayFolder::dataCopiesInUse() {
    // False when no play folder exists.
    return innermost && innermost->dataCopies_;
}

PlayFolder::~PlayFolder() {
    innermost = outer_;
    fs::current_path(previous_);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void PlayFolder::remove(const std::string& name) {
    // The file is matched ignoring case; real is its spelling on disk, empty when none matches.
    const std::string real = findFileIgnoringCase(name);
    // On failure ASSERT_FALSE returns from this void function, so nothing is removed.
    ASSERT_FALSE(real.empty()) << name;
    fs::remove(dir_ / real);
}

void BoardFixture::SetUp() {
    loadScenario(kWorld);
}

void BoardFixture::loadScenario(int scenario) {
    resetGameState(g);
    g.settings.scenario = scenario;
    discardSpielWindow(s);
    loadSpielWindow(s);
    p.showWindow(t.w, false);
    disableOtherScenarioImages(s);
    loadCountryNames(g);
    loadContinentNames(g);
    loadMapData(g, p.dataFolder());
}

void BoardFixture::setOwners(const std::array<int, 43>& owners) {
    for (int c = 1; c <= kCountries; ++c) {
        // Rows 2..5 hold each player's armies (player k in row k+1) and are cleared first, so only
        // the new owner keeps an army.
        for (int row = 2; row <= 5; ++row) g.armyTable[row][c] = 0;
        g.armyTable[1][c] = static_cast<std::int16_t>(c);
        g.countryOwner[c] = static_cast<std::uint8_t>(owners[c]);
        // E.g. owners[7] == 3 puts 1 army at armyTable[4][7]. owners[0] is never read.
        g.armyTable[owners[c] + 1][c] = 1;
    }
}

std::vector<std::string> linesStartingWith(const std::vector<std::string>& log,
                                           const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

std::vector<std::uint8_t> fileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // trunc replaces any earlier content of the file.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace velkor::test
