// The one QApplication of the Qt test binary, made on first use and kept
// until the process ends; offscreen unless the caller chose a platform.
#pragma once

#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <string>
#include <system_error>

namespace velkor::test {

inline void ensureQApplication() {
    if (QApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velkor_qt_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// A fresh, empty working folder for the files a test makes; the previous
// working folder comes back afterwards and the folder goes.
class WorkFolder {
  public:
    explicit WorkFolder(const std::string& name)
        : previous_(std::filesystem::current_path()),
          dir_(std::filesystem::temp_directory_path() /
               ("velkor-qt-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~WorkFolder() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

  private:
    std::filesystem::path previous_, dir_;
};

}  // namespace velkor::test
