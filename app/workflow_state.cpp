/*
 * Defines the process-wide workflow variables with their start values, and the reset that brings
 * most of them back. The reset repeats those values, so a changed start value has to be changed in
 * both places. It tears down in order of use: the polling thread first, then the sensor, the port
 * settings and the semaphore.
 */
#include "app/workflow_state.h"

#include "app/req_info_thread.h"

BREVComPort LinePort;
PortSettings LineSettings;
BREVTALVO1* Sensor = nullptr;
TReqInfoThread* InfoThread = nullptr;
std::unique_ptr<platform::Semaphore> InfoSemaphore;
std::unique_ptr<platform::IniFile> SettingsIni;
std::int32_t Language = 0;
std::int32_t StartLanguage = 0;
std::optional<platform::InstanceLock> InstanceMutex;
bool SensorFound = false;
std::int32_t SensorCount = 0;
std::array<std::int32_t, 32> AddressFound{};
std::int16_t WizardStep = 0;
bool WizardRenumberFirst = false;
float VoltsPerStep = 0.0f;
float IRVoltsPerStep = 0.07317f;
// At 1.5 V a threshold line lies about 175 pixels above the bottom of its scale.
float ScalePixelsPerVolt = 116.67f;
bool SoundOn = false;
// Starts true so that the first alarm can sound; SoundAlarm clears it.
bool SoundReady = true;
bool LanguagePanelShown = false;
bool UpdateAvailable = false;
float ProgramVersion = 1.1f;
VoltageTable SupplyVoltageTable{};
bool SensorsSwitched = false;
bool CloseBroadcastSent = false;
std::int32_t ModeWritten = ModeDuty;
bool PollOk = true;
std::int32_t NoReplyCount = 0;
float MWLevelVolts = 0.0f;
float IRLevelVolts = 0.0f;
std::int32_t SupplyClass = 0;
std::int32_t SupplyClassShown = 0;
std::int32_t ScaleClickY = 0;

const std::string SoundOffGlyphFile = "image\\28music_off.bmp";
const std::string SoundOnGlyphFile = "image\\28music_on.bmp";
const std::array<std::string, 8> FlagGlyphFiles{
    "image\\28flag_russia.bmp", "image\\28flag_great_britain.bmp", "image\\28flag_germany.bmp",
    "image\\28flag_france.bmp", "image\\28flag_spain.bmp",         "image\\28flag_portugal.bmp",
    "image\\28flag_china.bmp",  "image\\28flag_south_korea.bmp",
};
const std::string AlarmSoundFile = "Alarm1.wav";

void ResetWorkflowState() {
    // The thread has to end before anything else is released, since it polls through the sensor,
    // the port and the semaphore. The null test is needed for the StopQuietly call.
    if (InfoThread != nullptr) {
        InfoThread->StopQuietly();
        delete InfoThread;
        InfoThread = nullptr;
    }
    delete Sensor;
    // Set to null so that a second reset deletes nothing twice.
    Sensor = nullptr;
    // The port's own defaults, as its constructor leaves them.
    LinePort.SetSettings(PortSettings{"", 0, 3, 0, 2, 100, 0});
    LineSettings = PortSettings{};
    InfoSemaphore.reset();
    SettingsIni.reset();
    Language = 0;
    StartLanguage = 0;
    InstanceMutex.reset();
    SensorFound = false;
    SensorCount = 0;
    AddressFound.fill(0);
    WizardStep = 0;
    WizardRenumberFirst = false;
    VoltsPerStep = 0.0f;
    SoundOn = false;
    SoundReady = true;
    LanguagePanelShown = false;
    UpdateAvailable = false;
    // Zeros are only a placeholder: status decoding reads this table, so it must be filled again
    // before the next exchange.
    SupplyVoltageTable.fill(0);
    SensorsSwitched = false;
    CloseBroadcastSent = false;
    ModeWritten = ModeDuty;
    PollOk = true;
    NoReplyCount = 0;
    MWLevelVolts = 0.0f;
    IRLevelVolts = 0.0f;
    SupplyClass = 0;
    SupplyClassShown = 0;
    ScaleClickY = 0;
}
