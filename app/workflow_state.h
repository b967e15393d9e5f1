#pragma once

#include "link/brev_com_port.h"
#include "link/brev_talvo1.h"
#include "link/port_settings.h"
#include "link/sensor_status.h"
#include "platform/semaphore.h"
#include "platform/services/ini_file.h"
#include "platform/services/instance_lock.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TReqInfoThread;

// The owner's end of the polling thread: ends it without a display call more, then frees it.
// Defined with the thread.
struct InfoThreadDeleter {
    void operator()(TReqInfoThread* thread) const;
};
using InfoThreadPtr = std::unique_ptr<TReqInfoThread, InfoThreadDeleter>;

inline constexpr std::uint16_t InitialAddress = 1;

// The process-wide state of the workflow, shared by the main window, the dialogs and the polling
// thread, in one object whose sections say who owns what. The start values stand here once.
struct WorkflowState {
    // The line: held under InfoSemaphore by whichever thread exchanges on it (the polling thread,
    // the main thread's handlers); made by the main window before the polling thread starts.
    struct Line {
        // Held around every exchange on the line (see line_exchange.h).
        std::unique_ptr<platform::Semaphore> InfoSemaphore;
        BREVComPort LinePort;
        PortSettings LineSettings;
        // Filled by the main window's constructor; read by every decode.
        VoltageTable SupplyVoltageTable{};
        // Created by the main window's FormCreate on LinePort, so declared after it.
        std::unique_ptr<BREVTALVO1> Sensor;
        // The mode of the last WriteConfig sent to Sensor, answered or not. A sensor left in
        // another mode at the end watches nothing until someone sets it back.
        std::int32_t ModeWritten = ModeDuty;
    };

    // The main thread only: handlers, timers, dialogs, and the display routines the polling thread
    // has the main thread run.
    struct Main {
        std::unique_ptr<platform::IniFile> SettingsIni;
        std::int32_t Language = 0;
        std::int32_t StartLanguage = 0;
        std::optional<platform::InstanceLock> InstanceMutex;
        bool SensorFound = false;
        std::int32_t SensorCount = 0;
        std::array<std::int32_t, 32> AddressFound{};
        std::int16_t WizardStep = 0;
        bool WizardRenumberFirst = false;
        // Set by the main window's constructor.
        float VoltsPerStep = 0.0f;
        bool SoundOn = false;
        bool SoundReady = true;
        bool LanguagePanelShown = false;
        bool UpdateAvailable = false;

        // The sensors were told to run at 9600 baud, and the broadcast that puts them back to
        // 1200 baud for the next start's search has gone out since (see close_broadcast.h).
        bool SensorsSwitched = false;
        bool CloseBroadcastSent = false;

        // Kept by the display routines between polls.
        bool PollOk = true;
        std::int32_t NoReplyCount = 0;

        // Monitoring display and adjustment tools: the volts last shown on the adjustment screen.
        float MWLevelVolts = 0.0f;
        float IRLevelVolts = 0.0f;
        std::int32_t SupplyClass = 0;      // 1 within 9 to 30 V, 2 outside
        std::int32_t SupplyClassShown = 0; // the class the caret of edRxPower was last hidden for
        std::int32_t ScaleClickY = 0;      // Y of the last mouse-down on a scale picture

        // Created suspended by the main window's constructor; ended by its FormClose. Declared
        // last, so that a state going away ends the thread before anything it uses.
        InfoThreadPtr InfoThread;
    };

    // Atomic: nothing. The polling thread reaches only the line, under its hold; its stop flag is
    // the thread's own.

    Line line;
    // After the line: goes first, and with it the polling thread that works on the line.
    Main main;
};

extern WorkflowState Workflow;

// Values that never change.
inline constexpr float IRVoltsPerStep = 0.07317f;
inline constexpr float ScalePixelsPerVolt = 116.67f;
inline constexpr float ProgramVersion = 1.1f;

inline constexpr const char* InstanceMutexName = "MutexOfTheOrvale";
inline constexpr const char* SecondInstanceMessage = "У вас уже запущена одна копия приложения";

extern const std::string SoundOffGlyphFile;
extern const std::string SoundOnGlyphFile;
extern const std::array<std::string, 8> FlagGlyphFiles;
extern const std::string AlarmSoundFile;
inline constexpr const char* ScalePictureFile = "image\\scale_pixel_black.png";
inline constexpr const char* SettingsFileName = "\\Settings.ini";
inline constexpr const char* VersionFileName = "\\brevant_ver.ini";
inline constexpr const char* ManualFile = "ENG.pdf";
// The download page that the update notice opens and the maker's web site behind the logo.
inline constexpr const char* DownloadPageAddress = "https://orvale.example/download";
inline constexpr const char* WebSiteAddress = "https://orvale.example/";

// Back to the state before the program entry, for a test that starts the workflow again: a fresh
// WorkflowState in place of the old one, which ends the polling thread (without a display),
// deletes the sensor, closes the port and releases the lock; and the window's maximized state
// that the layout keeps.
void ResetWorkflowState();
