// Pictures and sounds that are there but cannot be decoded stop the start
// like missing ones, naming the file.
#include "ui/media_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/map_data.h"
#include "tests/support.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, which the tests below would treat as damaged
// data.
Bytes shipped(const std::string& name) {
    std::ifstream in(std::string(VELKOR_DATA_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Seeded by the size, so equal sizes always give the same bytes and failures repeat.
Bytes randomBytes(std::size_t size) {
    std::mt19937 r(static_cast<std::uint32_t>(size));
    Bytes b(size);
    for (auto& x : b) x = static_cast<std::uint8_t>(r());
    return b;
}

// Works on a copy, so the shipped bytes stay whole for the other cases.
Bytes cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

TEST(MediaCheck, EveryShippedPictureAndSoundPasses) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(VELKOR_DATA_DIR)) {
        const std::string name = entry.path().filename().string();
        // Lower-cased so that names such as "01.WAV" match the extension tests.
        const std::string lower = [&] {
            std::string l = name;
            for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return l;
        }();
        if (!lower.ends_with(".gif") && !lower.ends_with(".wav") && !lower.ends_with(".ico"))
            continue;
        EXPECT_TRUE(mediaFileLooksDecodable(entry.path().string())) << name;
        ++checked;
    }
    // Exactly 39 pictures, sounds and icons must be found, so adding or removing a media file
    // means changing this count.
    EXPECT_EQ(checked, 39);
}

struct Damaged {
    const char* file;  // as the start-up check names it
    Bytes bytes;
};

TEST(MediaCheck, StartStopsAtAPictureOrSoundThatCannotBeDecoded) {
    const Bytes map = shipped("01.gif"), flag = shipped("08.gif"), wav = shipped("01.WAV"),
                icon = shipped("02.ico");
    const Damaged cases[] = {
        {"01.GIF", cut(map, map.size() / 2)},
        {"01.GIF", randomBytes(map.size())},
        {"08.GIF", cut(flag, flag.size() - 1)},  // the trailer gone
        {"27.GIF", {}},
        {"03.WAV", cut(wav, wav.size() - 100)},
        {"07.WAV", randomBytes(4000)},
        {"02.ICO", cut(icon, 30)},
    };
    // Each case is tested twice: by the in-memory check, then through the start-up check on a
    // fresh copy of the data folder.
    for (const Damaged& c : cases) {
        EXPECT_FALSE(mediaLooksDecodable(c.file, c.bytes)) << c.file;
        test::PlayFolder folder(test::FolderStart::kDataCopies);
        std::string onDisk = c.file;
        for (char& ch : onDisk)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // The file is written under the case the folder uses: "01.GIF" becomes "01.gif", while a
        // sound keeps its two-character stem and an upper-case ".WAV".
        if (onDisk.ends_with(".wav")) onDisk = onDisk.substr(0, 2) + ".WAV";
        std::ofstream(onDisk, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        test::ScriptedSession t;
        EXPECT_THROW(checkDataFiles(t.session), GameEnded) << c.file;
        ASSERT_FALSE(t.platform.log.empty());
        // The message names the file as c.file spells it, in upper case, not as it was written to
        // disk.
        EXPECT_EQ(t.platform.log.back(), std::string("msgbox Sorry...: Damaged file ") + c.file +
                                             " - cannot start program !");
    }
}

}  // namespace
}  // namespace velkor
