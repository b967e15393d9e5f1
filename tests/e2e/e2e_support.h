#pragma once

// One run of the program as a new process would start it: a run folder of its own with the
// pictures and an English Settings.ini, a private folder for the instance lock, Qt offscreen.
#include "app/workflow_state.h"
#include "sim/sim_process.h"
#include "ui/application.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <cstdlib>
#include <sys/stat.h>

namespace e2e {

inline std::filesystem::path TempDir(const char* pattern) {
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    if (mkdtemp(path.data()) == nullptr) {
        throw std::runtime_error("no temporary folder");
    }
    return path;
}

inline int CountLines(const sim::SimProcess& simulator, const std::string& text) {
    int n = 0;
    for (const std::string& line : simulator.Lines()) {
        n += line.find(text) != std::string::npos;
    }
    return n;
}

// Whether the log holds a request containing text with a reply after it. The simulator logs a
// reply before it sends it, so once the program holds that reply, this is how a test waits for
// the log to catch up with it.
inline bool LoggedWithReply(const sim::SimProcess& simulator, const std::string& text) {
    const auto lines = simulator.Lines();
    const auto asked = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with("request") && line.find(text) != std::string::npos;
    });
    return asked != lines.end() && std::any_of(asked + 1, lines.end(), [](const std::string& line) {
               return line.starts_with("reply");
           });
}

class ProgramRun {
public:
    ProgramRun() : runDir(TempDir("orvale-e2e-XXXXXX")), lockDir(TempDir("orvale-e2e-lock-XXXXXX")) {
        ui::Application.ResetState();
        ResetWorkflowState();
        ::chmod(lockDir.c_str(), 0700);
        std::filesystem::copy(std::filesystem::path(ORVALE_RUN_DIR) / "image", runDir / "image",
                              std::filesystem::copy_options::recursive);
        { std::ofstream(runDir / "Settings.ini") << "[General]\nLanguage=0\n"; }
        previous = std::filesystem::current_path();
        std::filesystem::current_path(runDir);
        ::setenv("XDG_RUNTIME_DIR", lockDir.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ~ProgramRun() {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(runDir, ignored);
        std::filesystem::remove_all(lockDir, ignored);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The line behind the simulator as the program's COM7.
    static void UseLine(const sim::SimProcess& simulator) {
        ::setenv("ORVALE_SERIAL_MAP", ("COM7=" + simulator.SlavePath()).c_str(), 1);
    }

private:
    std::filesystem::path runDir;
    std::filesystem::path lockDir;
    std::filesystem::path previous;
};

} // namespace e2e
