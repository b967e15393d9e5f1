#pragma once

#include "app/frm_main.h"
#include "app/frm_master_setting.h"
#include "sim/sim_bus.h"
#include "ui/headless_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A folder of its own as the current directory (with the run folder's pictures), a private place
// for the instance lock, and the environment's port list, for the life of the object.
class ScopedRunDir {
public:
    ScopedRunDir();
    ~ScopedRunDir();
    ScopedRunDir(const ScopedRunDir&) = delete;
    ScopedRunDir& operator=(const ScopedRunDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    void WriteFile(const std::string& relativePath, const std::string& text) const;
    void RemoveFile(const std::string& relativePath) const;
    // A copy of the run folder's file (the pictures are real ones).
    void CopyRunFile(const std::string& relativePath, const std::string& as = {}) const;

private:
    std::filesystem::path previous;
    std::filesystem::path path;
    std::filesystem::path lockDir;
};

// The workflow on the headless back end over the in-process simulated line, every process-wide
// object fresh. Ports are added to bus before Start().
class WorkflowTest : public ::testing::Test {
protected:
    WorkflowTest();
    ~WorkflowTest() override;

    // Settings.ini with a language, so the start shows the search choice (empty text: no file).
    void WriteSettings(const std::string& languageValue);
    // The program entry's steps 1 to 5; the main window is shown as the message loop would.
    void Start();

    // The automatic search with the dialog answered by answer (run inside its modal loop).
    void RunAutomaticSearch(std::function<void(TfrmMasterSetting&)> answer);
    void RunManualTry(const std::string& port, const std::string& number,
                      std::function<void(TfrmMasterSetting&)> answer = {});
    static void AnswerNo(TfrmMasterSetting& dialog);
    static void AnswerYes(TfrmMasterSetting& dialog);

    // Runs queued display calls of the polling thread until done() holds or the time is up.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The frames of a port as "request 1200 8N1 01 05 FB" lines.
    std::vector<std::string> Frames(const std::string& port) const;

    ScopedRunDir runDir;
    ui::THeadlessBackend backend;
    sim::SimBus bus;
};

// A workflow begun afresh on the back end: the application, the texts and the workflow's state as a
// new program's. And its end: the polling thread first (it shows on the windows), then the rest.
void BeginFreshWorkflow(ui::THeadlessBackend& backend);
void EndWorkflow();

// The manual try on the shown main window: the manual road of the search choice when that shows,
// the port and number, Next, the setup question answered by answer inside its modal loop.
void TryManually(ui::THeadlessBackend& backend, const std::string& port, const std::string& number,
                 std::function<void(TfrmMasterSetting&)> answer = {});
// Runs queued display calls of the polling thread until done() holds or the time is up.
bool PumpQueuedUntil(ui::THeadlessBackend& backend, const std::function<bool()>& done,
                     std::chrono::milliseconds timeout);

// A request line as Frames() gives it: the bytes with their CRC-8 appended, at a baud rate.
std::string RequestLine(std::uint32_t baud, std::vector<std::uint8_t> bytes);
std::string IdentifyRequest(std::uint8_t address, std::uint32_t baud = 1200);
std::string StatusRequest(std::uint8_t address, std::uint8_t data = 0, std::uint8_t subCommand = 0);
// The broadcast of ParamBaudIndex.
std::string BaudBroadcast(std::uint8_t baudIndex, std::uint32_t baud);
// Lines that start with the text.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& text);

// A sensor at 1200 baud that answers cleanly.
sim::SimSensor SimulatedSensor(std::uint8_t address, std::uint8_t model = 26);
