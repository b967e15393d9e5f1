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

// The process-wide objects and values of the workflow, shared by the main window, the dialogs and
// the polling thread.

extern BREVComPort LinePort;
extern PortSettings LineSettings;
// Created by the main window's FormCreate; never destroyed.
extern BREVTALVO1* Sensor;
inline constexpr std::uint16_t InitialAddress = 1;
// Created suspended by the main window's constructor; deleted by its FormClose.
extern TReqInfoThread* InfoThread;
// Held around every exchange on the line (see line_exchange.h).
extern std::unique_ptr<platform::Semaphore> InfoSemaphore;
extern std::unique_ptr<platform::IniFile> SettingsIni;
extern std::int32_t Language;
extern std::int32_t StartLanguage;
extern std::optional<platform::InstanceLock> InstanceMutex;
extern bool SensorFound;
extern std::int32_t SensorCount;
extern std::array<std::int32_t, 32> AddressFound;
extern std::int16_t WizardStep;
extern bool WizardRenumberFirst;
extern float VoltsPerStep;
extern float IRVoltsPerStep;
extern float ScalePixelsPerVolt;
extern bool SoundOn;
extern bool SoundReady;
extern bool LanguagePanelShown;
extern bool UpdateAvailable;
extern float ProgramVersion;
extern VoltageTable SupplyVoltageTable;

// The sensors were told to run at 9600 baud, and the broadcast that puts them back to 1200 baud
// for the next start's search has gone out since (see close_broadcast.h).
extern bool SensorsSwitched;
extern bool CloseBroadcastSent;
// The mode of the last WriteConfig sent to Sensor, answered or not; kept under InfoSemaphore. A
// sensor left in another mode at the end watches nothing until someone sets it back.
extern std::int32_t ModeWritten;

// Kept by the display routines between polls.
extern bool PollOk;
extern std::int32_t NoReplyCount;

// Monitoring display and adjustment tools.
extern float MWLevelVolts;
extern float IRLevelVolts;
extern std::int32_t SupplyClass;      // 1 within 9 to 30 V, 2 outside
extern std::int32_t SupplyClassShown; // the class the caret of edRxPower was last hidden for
extern std::int32_t ScaleClickY;      // Y of the last mouse-down on a scale picture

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

// Back to the values before the program entry, for a test that starts the workflow again. Deletes
// the polling thread (without a display) and the sensor, closes the port, releases the lock.
void ResetWorkflowState();
