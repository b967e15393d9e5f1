#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace texts {

// The interface text table: one process-wide text per role, declared in slot order. Only
// TranslateMainForm writes them, except the two working copies the automatic search fills itself.
// All start empty; a language that leaves one keeps what it held.
extern std::string TxtCommError;        // state and status text after a status poll without reply
extern std::string TxtNorm;             // state text of the normal state
extern std::string TxtNoiseNormal;      // status text of a normal noise level
extern std::string TxtAlarm;            // state text of an alarm
extern std::string TxtFound;            // words before the number of sensors found during the search
extern std::string TxtSensorFound;      // search result when a sensor answered
extern std::string TxtNoSensors;        // search result when no sensor answered
extern std::string TxtSpare1;           // spare: never written, never read
extern std::string TxtExchange;         // text of an exchange in progress
extern std::string TxtNoiseNormal2;     // second text of a normal noise level
extern std::string TxtBigNoise;         // status text: MW level in the warning band below the threshold
extern std::string TxtAlarmAlarm;       // double alarm text
extern std::string TxtAlignMax;         // adjustment advice: both levels good, keep turning for the maximum
extern std::string TxtMWTooHigh;        // adjustment advice: MW level too high
extern std::string TxtNoSignal;         // adjustment advice: no signal
extern std::string TxtPoorSignal;       // adjustment advice: poor signal
extern std::string TxtThresholdRange;   // how to set the threshold and its allowed range
extern std::string TxtLowThreshold;     // low threshold warning
extern std::string TxtPoorIR;           // adjustment advice: poor IR signal, aim better
extern std::string TxtIRObstacle;       // adjustment advice: poor IR signal, remove obstacles
extern std::string TxtNoMW;             // adjustment advice: no MW signal, aim better
extern std::string TxtNoTransmitter;    // no communication with the transmitter
extern std::string TxtIRDanger;         // adjustment advice: IR level in the dangerous zone
extern std::string TxtSignalsDanger;    // adjustment advice: signal levels in the dangerous zone
extern std::string TxtMWObstacle;       // adjustment advice: no MW signal, remove obstacles
extern std::string TxtPoorMW;           // adjustment advice: poor MW signal
extern std::string TxtSignalsDangerAim; // adjustment advice: signal levels dangerous, aim better
extern std::string TxtSearching;        // text shown while the search runs
extern std::string TxtSearchResult;     // working copy: the search copies TxtNoSensors into it and shows it
extern std::string TxtFoundCount;       // working copy: the search builds TxtFound and the count in it
extern std::string TxtAlignHint;        // hint under the signal-level fields (lbUst2, lbStepUst2)
extern std::string TxtThresholdHint;    // hint under the threshold fields (lbTres2, lbStepTres2)
extern std::string TxtBrand;            // brand text of status bar panel 4
extern std::string TxtLatestVersion;    // status bar panel 3 when no update is announced
extern std::string TxtNewVersion;       // status bar panel 3 when an update is announced
extern std::string TxtCurrentNumber;    // label of the number-change field while no number is entered
extern std::string TxtCurrentNumberIs;  // words before the current number while a new number is entered
extern std::string TxtEnterNewNumber;   // words after the current number while a new number is entered
extern std::string TxtEmptyValue;       // message: no new number entered
extern std::string TxtModel50;          // model name for identify model code 25 (status bar panel 0)
extern std::string TxtModel100;         // model name for identify model code 26
extern std::string TxtModel200;         // model name for identify model code 47
extern std::string TxtRunWizard;        // question of the setup-question dialog
extern std::string TxtYes;              // caption of the setup question's hidden button btYes
extern std::string TxtNo;               // caption of the setup question's hidden button btNo
extern std::string TxtWizardTitle;      // window title of the setup question
extern std::string TxtStepSetNumber;    // wizard step 1 title when the sensor is renumbered
extern std::string TxtStepChooseSensor; // wizard step 1 title when a sensor is chosen
extern std::string TxtStep;             // word before the step number in every wizard title
extern std::string TxtEnterNonZero;     // message: the new number is 0
extern std::string TxtAddressInUse;     // message: the new number is in use
extern std::string TxtHintChooseSensor; // wizard step 1 hint when a sensor is chosen
extern std::string TxtHintSetNumber;    // wizard step 1 hint when the sensor is renumbered
extern std::string TxtSensorCount;      // words before the sensor count in the hidden lbStepAddress2
extern std::string TxtSpare2;           // spare: never written, never read
extern std::string TxtHintSupply;       // wizard step 2 hint
extern std::string TxtStepSupply;       // wizard step 2 title
extern std::string TxtSupplyNormal;     // supply voltage inside the allowed band
extern std::string TxtSupplyNearLimit;  // supply voltage near the limit
extern std::string TxtSupplyAbnormal;   // supply voltage outside the allowed band
extern std::string TxtStepLetter;       // wizard step 3 title
extern std::string TxtHintLetter;       // wizard step 3 hint when the receiver letter is not valid
extern std::string TxtHintLetter2;      // step 3 hint when the letter is valid (copy of TxtHintLetter)
extern std::string TxtLetterWrong;      // the receiver letter is not valid
extern std::string TxtLetterRight;      // the receiver letter is valid
extern std::string TxtStepSpeed;        // wizard step 4 title
extern std::string TxtHintSpeed;        // wizard step 4 hint
extern std::string TxtChooseSpeed;      // how to choose the crossing speed
extern std::string TxtStepAdjustIR;     // IR adjustment screen title; wizard step 5 reached with Back
extern std::string TxtHintAdjustIR;     // hint of the IR adjustment screen
extern std::string TxtStepMWThreshold;  // title of the MW threshold screen
extern std::string TxtHintMWThreshold;  // hint of the MW threshold screen
extern std::string TxtSpare3;           // spare: never written, never read
extern std::string TxtStepAdjust;       // adjustment screen title; wizard step 5 reached with Next
extern std::string TxtHintAdjust;       // hint of the adjustment screen
extern std::string TxtClickNext;        // closing lines of a wizard hint: click Next
extern std::string TxtNext;             // caption of the wizard's Next button
extern std::string TxtClickBackDone;    // closing lines of the last wizard hint: click Back or Done
extern std::string TxtClickBackNext;    // closing lines: click Back or Next
extern std::string TxtDone;             // Next button at the last step; the wizard's end test too
extern std::string TxtConfigDone;       // message at the end of the wizard
extern std::string TxtThresholdChange;  // status text while a new threshold is written
extern std::string TxtUniqueNumber;     // words before the sensor number in status bar panel 2
extern std::string TxtOneSensor;        // lbAddress2 when one sensor was found
extern std::string TxtChooseSensor;     // lbAddress2 when more than one sensor was found
extern std::string TxtViolation;        // channel state text of a triggered channel
extern std::string TxtIRViolation;      // status text: IR channel triggered
extern std::string TxtMWViolation;      // status text: MW channel triggered
extern std::string TxtNormCaps;         // channel state text of a channel in the normal state

struct TextSlot {
    std::string_view Name;
    std::string* Variable;
};

inline constexpr std::size_t TextSlotCount = 89;

// The variables by slot number, for code that walks the whole table.
extern const std::array<TextSlot, TextSlotCount> TextSlots;

// Back to the start-up state: every text empty.
void ClearTextVariables();

} // namespace texts
