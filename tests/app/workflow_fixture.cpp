/*
 * Runs the application's workflow inside a test process, with a temporary current folder, a
 * headless window back end and a simulated serial bus in place of the real surroundings. The
 * windows, texts and workflow state are process-wide, so they are reset both before and after a
 * test. Searches and manual tries first hand the back end an answer for the modal dialog, then
 * click through the main window, then pump the queue, because queued calls run only when pumped.
 * The request builders produce the same text as the formatted bus record, so tests compare line
 * traffic as plain strings.
 */
#include "workflow_fixture.h"

#include "app/frm_new_addr.h"
#include "app/program_entry.h"
#include "app/workflow_state.h"
#include "link/crc8.h"
#include "sim/frame_record.h"
#include "texts/text_variables.h"
#include "ui/application.h"
#include "ui/thread.h"
#include "ui/user_input.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>

#include <sys/stat.h>

namespace {

// mkdtemp replaces the trailing XXXXXX in place, so the name must end in six X and the string must
// be writable; afterwards pattern holds the real path.
std::filesystem::path MakeTempDir(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return pattern;
}

} // namespace

// The old current directory is saved in the initializer, before anything changes it, so that the
// destructor can go back.
ScopedRunDir::ScopedRunDir() : previous(std::filesystem::current_path()) {
    path = MakeTempDir("orvale-app-XXXXXX");
    lockDir = MakeTempDir("orvale-lock-XXXXXX");
    ::chmod(lockDir.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", lockDir.c_str(), 1);
    // From here on relative names such as Settings.ini resolve inside the temporary folder.
    std::filesystem::current_path(path);
    for (const char* file :
         {"image/scale_pixel_black.png", "image/28music_off.bmp", "image/28music_on.bmp",
          "image/28flag_russia.bmp", "image/28flag_great_britain.bmp", "image/28flag_germany.bmp",
          "image/28flag_france.bmp", "image/28flag_spain.bmp", "image/28flag_portugal.bmp",
          "image/28flag_china.bmp", "image/28flag_south_korea.bmp"}) {
        CopyRunFile(file);
    }
}

// Leaves the folder before deleting it. The error_code overloads keep a failed clean-up from
// throwing out of a destructor.
ScopedRunDir::~ScopedRunDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(path, ignored);
    std::filesystem::remove_all(lockDir, ignored);
    ::unsetenv("ORVALE_SERIAL_MAP");
}

// Replaces an existing file and creates missing parent folders. The path must be relative: joining
// an absolute one would discard the temporary folder.
void ScopedRunDir::WriteFile(const std::string& relativePath, const std::string& text) const {
    const auto file = path / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A file that is not there is no error.
void ScopedRunDir::RemoveFile(const std::string& relativePath) const {
    std::filesystem::remove(path / relativePath);
}

// An empty second name keeps the source's relative path, and an existing target is overwritten.
void ScopedRunDir::CopyRunFile(const std::string& relativePath, const std::string& as) const {
    const auto target = path / (as.empty() ? relativePath : as);
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(std::filesystem::path(ORVALE_RUN_DIR) / relativePath, target,
                               std::filesystem::copy_options::overwrite_existing);
}

void BeginFreshWorkflow(ui::THeadlessBackend& backend) {
    ui::SetBackend(&backend);
    ui::Application.ResetState();
    texts::ClearTextVariables();
    ResetWorkflowState();
}

void EndWorkflow() {
    ResetWorkflowState();
    ui::Application.ResetState();
    // These globals outlive the application's reset, so they are cleared to keep the next test
    // from reaching an old window.
    frmMain = nullptr;
    frmMasterSetting = nullptr;
    frmNewAddr = nullptr;
    ui::SetBackend(nullptr);
    texts::ClearTextVariables();
}

WorkflowTest::WorkflowTest() {
    BeginFreshWorkflow(backend);
    bus.SetVirtualTime(true);
    bus.Install();
}

// The thread goes first: it talks through the bus and shows on the windows.
WorkflowTest::~WorkflowTest() { EndWorkflow(); }

void WorkflowTest::WriteSettings(const std::string& languageValue) {
    runDir.WriteFile("Settings.ini", "[General]\nLanguage=" + languageValue + "\n");
}

void WorkflowTest::Start() {
    ::setenv("ORVALE_SERIAL_MAP", bus.SerialMap().c_str(), 1);
    ui::Application.Initialize();
    ui::Application.SetMainFormOnTaskBar(true);
    ui::Application.CreateForm(frmMain);
    ui::Application.CreateForm(frmNewAddr);
    ui::Application.CreateForm(frmMasterSetting);
    // Start-up may have hidden the main window or ended the program, and then it must not be
    // shown.
    if (ui::Application.ShowMainForm() && !ui::Application.Terminated()) {
        frmMain->Show();
    }
}

void WorkflowTest::RunAutomaticSearch(std::function<void(TfrmMasterSetting&)> answer) {
    if (answer) {
        // The lambda holds its own copy of answer, so it stays valid even if no dialog appears
        // before this function returns.
        backend.AnswerModal(
            [answer](ui::TCustomForm& form) { answer(dynamic_cast<TfrmMasterSetting&>(form)); });
    }
    frmMain->rbAuto->SetChecked(true);
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure.
    ASSERT_TRUE(ui::UserClick(*frmMain->btSelectNext));
    backend.Advance(std::chrono::milliseconds(50)); // TimerSearch fires once
    backend.PumpQueued();                           // the dialog's release
}

void WorkflowTest::RunManualTry(const std::string& port, const std::string& number,
                                std::function<void(TfrmMasterSetting&)> answer) {
    TryManually(backend, port, number, std::move(answer));
}

void TryManually(ui::THeadlessBackend& backend, const std::string& port, const std::string& number,
                 std::function<void(TfrmMasterSetting&)> answer) {
    if (answer) {
        backend.AnswerModal(
            [answer](ui::TCustomForm& form) { answer(dynamic_cast<TfrmMasterSetting&>(form)); });
    }
    // The choice page shows only before the first try; later calls find the manual page open and
    // go straight to the port and number.
    if (frmMain->pnSelect->Visible()) {
        frmMain->rbManual->SetChecked(true);
        ASSERT_TRUE(ui::UserClick(*frmMain->btSelectNext));
    }
    frmMain->cbCOM->SetText(port);
    frmMain->edNumber->SetText(number);
    ASSERT_TRUE(ui::UserClick(*frmMain->btManualNext));
    backend.PumpQueued();
}

void WorkflowTest::AnswerNo(TfrmMasterSetting& dialog) {
    ASSERT_TRUE(ui::UserClick(*dialog.sButton2));
}

void WorkflowTest::AnswerYes(TfrmMasterSetting& dialog) {
    ASSERT_TRUE(ui::UserClick(*dialog.sButton1));
}

bool WorkflowTest::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return PumpQueuedUntil(backend, done, timeout);
}

// Tests done() before the clock, so a condition that already holds succeeds without pumping, even
// with a zero time-out. The limit is real time, and a slow queued call can overrun it.
bool PumpQueuedUntil(ui::THeadlessBackend& backend, const std::function<bool()>& done,
                     std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        // The short wait also lets done() be tested again when nothing is queued, about every 5
        // ms.
        ui::WaitForQueued(std::chrono::milliseconds(5));
        backend.PumpQueued();
    }
    return true;
}

std::vector<std::string> WorkflowTest::Frames(const std::string& port) const {
    std::vector<std::string> lines;
    // The cast lets a const method call Line; the record is only read.
    for (const sim::FrameRecord& record : const_cast<sim::SimBus&>(bus).Line(port).Record()) {
        lines.push_back(sim::FormatRecord(record));
    }
    return lines;
}

// The CRC covers the bytes given and is appended to the function's own copy. Address 1 with
// command 5 at 1200 baud becomes "request 1200 8N1 01 05 FB".
std::string RequestLine(std::uint32_t baud, std::vector<std::uint8_t> bytes) {
    bytes.push_back(Crc8(bytes.data(), bytes.size()));
    return "request " + std::to_string(baud) + " 8N1 " + sim::HexBytes(bytes);
}

std::string IdentifyRequest(std::uint8_t address, std::uint32_t baud) {
    return RequestLine(baud, {address, 0x05});
}

std::string StatusRequest(std::uint8_t address, std::uint8_t data, std::uint8_t subCommand) {
    // Register 35 appears as 23 in the hexadecimal line, and the seven bytes plus CRC make the
    // 8-byte request. The speed is fixed at 9600.
    return RequestLine(9600, {address, 0x02, 35, data, subCommand, 0, 0});
}

// baudIndex is the value the frame carries, baud the speed it is sent at; the two are independent.
std::string BaudBroadcast(std::uint8_t baudIndex, std::uint32_t baud) {
    return RequestLine(baud, {255, 0x00, 1, baudIndex, 0, 0, 0});
}

// Keeps order and duplicates; an empty text matches every line.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.starts_with(text)) {
            found.push_back(line);
        }
    }
    return found;
}

sim::SimSensor SimulatedSensor(std::uint8_t address, std::uint8_t model) {
    sim::SimSensor sensor;
    sensor.Address = address;
    sensor.Model = model;
    return sensor;
}
