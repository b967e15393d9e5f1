/*
 * Holds the wording of the main window as constant tables and joins them into two complete text
 * blocks. A row pairs a target (the form caption, a control's caption or hint, a status panel's
 * text or a text variable) with a literal or with a CopyOf that names another target as its
 * source. The tables do no work themselves; they are data for code that goes through a block's
 * rows. Each CopyOf row stands below the row of its source, so rows taken from first to last fill
 * the source before it is copied.
 */
#include "texts/text_blocks.h"

#include "texts/text_target.h"
#include "texts/text_variables.h"

namespace texts {
namespace {

using Form = TfrmMainDesign;

// The English block and the default block differ in the search-choice title and
// its first choice only; they share the rows before and after those two.
constexpr TextRow EnglishLeadRows[] = {
    {FormCaption, "Config Orvale Sensor v1.16"},
    {Caption<&Form::sLabel1>, "About sensor"},
    {Caption<&Form::lbAddress>, "The sensor\n"
                                " unique number"},
    {Caption<&Form::lbAddress2>, "You can choose the sensor necessary number in the line"},
    {Caption<&Form::lbStepAddress>, "The sensor\n"
                                    " unique number"},
    {Caption<&Form::lbStepAddress2>, "Choose the sensor necessary\n"
                                     " number in the line"},
    {Caption<&Form::lbRxPower>, "Supply voltage\n"
                                " on the receiver (V)"},
    {Caption<&Form::lbRxPower2>, "Allowed band of supply voltage is from 9 V to 30 V"},
    {Caption<&Form::lbStepRxPower>, "Supply voltage\n"
                                    " on the receiver (V)"},
    {Caption<&Form::lbStepRxPower2>, ""},
    {Caption<&Form::lbLetter>, "Rx letter"},
    {Caption<&Form::lbLetter2>, "The letter number on the receiver should be the same as on the transmitter"},
    {Caption<&Form::lbStepLetter>, "Rx letter"},
    {Caption<&Form::lbStepLetter2>,
     "The letter number on the receiver should be the same as on the transmitter"},
    {Caption<&Form::sLabel7>, "The sensor configuration board"},
    {Caption<&Form::lbUst>, "Input IR signal level"},
    {Caption<&Form::lbStepUstIK>, "Input IR signal level"},
    {Caption<&Form::lbStepUst>, "Input IR signal level"},
    {Caption<&Form::lbTres>, "Value of the\n"
                             " triggering threshold"},
    {Caption<&Form::lbStepTres>, "Value of the\n"
                                 " triggering threshold"},
    {Caption<&Form::lbSpeed>, "Speed of crossing\n"
                              " the detection zone"},
    {Caption<&Form::lbSpeed2>, "0,1..1 m/s - installation by the top of the fence\n\r"
                               "0,1..4 m/s–zone between the fence and the obstacle\n\r"
                               "0,1..10 m/s – open area"},
    {Caption<&Form::lbStepSpeed>, "Speed of crossing\n"
                                  " the detection zone"},
    {Caption<&Form::lbStepSpeed2>, "0,1..1 m/s -  installation by the top of the fence\n\r"
                                   "0,1..4 m/s–zone between the fence and the obstacle\n\r"
                                   "0,1..10 m/s – open area"},
    {Caption<&Form::lbWaitTres>, ""},
    {Caption<&Form::lbCountDevice>, "Found : 0"},
    {Caption<&Form::sLabel3>, "Sensor configuration"},
    {Caption<&Form::sLabel2>, "Configuration of the maximal level of the receiver input signal and setting "
                              "of the triggering threshold of the sensor in progress"},
    {Caption<&Form::sButton1>, "Enter the configuration"},
    {Caption<&Form::btNext>, "Continue configuration"},
    {Caption<&Form::btCloseSetting>, "Exit of the configuration"},
    {Caption<&Form::btChangeAddr>, "Change the number"},
    {Caption<&Form::btStepChangeAddr>, "Change the number"},
    {Caption<&Form::lbAddr>, "Unique number change"},
    {Caption<&Form::lbStepAddr>, "Unique number change"},
    {Caption<&Form::btOk>, "Confirm"},
    {Caption<&Form::btStepOk>, "Confirm"},
    {Caption<&Form::btCancel>, "Cancel"},
    {Caption<&Form::btStepCancel>, "Cancel"},
    {Caption<&Form::btNextStep>, "Next"},
    {Caption<&Form::btBack>, "Back"},
    {Caption<&Form::btEndSetting>, "Done"},
    {Caption<&Form::lbSpeed3>, "m/s"},
    {Caption<&Form::lbStepSpeed3>, "m/s"},
    {Caption<&Form::lbTresholLevel>, "Threshold level"},
    {Caption<&Form::btContinue>, "Next"},
    {Caption<&Form::sLabel4>, "Input MW signal level"},
    {Caption<&Form::lbTreshold_RL>, "Threshold level"},
    {Caption<&Form::lbStateRL>, "State MW"},
    {Caption<&Form::lbStateIK>, "State IR"},
    {Caption<&Form::btContinue2>, "Continue"},
    {Caption<&Form::sLabel6>, "V"},
    {Caption<&Form::sLabel5>, "V"},
};

// The middle part of EnglishBlock. It has to name the same targets as the default table below: a
// control listed in just one of them would have no text in the other block. The compiler doesn't
// notice such a gap. It does catch a control that the form no longer has, because the targets are
// built from pointers to the form's members. The other radio button, rbManual, reads "Manual" in
// both blocks and therefore opens the shared table that follows.
constexpr TextRow EnglishSearchChoiceRows[] = {
    {Caption<&Form::lbSelect>, "Select a search method"},
    {Caption<&Form::rbAuto>, "Auto"},
};

// The middle part of DefaultBlock. Read across the joint, that block gives "Choose the method of
// searching the sensors", "Automatic", "Manual", while EnglishBlock gives "Select a search
// method", "Auto", "Manual". To let one more text differ between the blocks, take its row out of
// the shared table and put a version into both search-choice tables. If the row also stayed in the
// shared trail table, a block would hold two rows for one target, with the shared one coming
// later.
constexpr TextRow DefaultSearchChoiceRows[] = {
    {Caption<&Form::lbSelect>, "Choose the method of searching the sensors"},
    {Caption<&Form::rbAuto>, "Automatic"},
};

// CopyOf names its source by target, not by string, so rewording TxtAlignHint also rewords lbUst2
// and lbStepUst2; keep such rows below their source. The hints are literals repeated for four
// controls each, so a new wording has to be entered four times. Some variables are pieces of a
// sentence whose outer spaces matter: "Found : " and "Step " end in one, and lbCountDevice in the
// lead table shows the first with its number, "Found : 0". Dashes, the degree sign and the
// ellipsis are outside ASCII in plain literals, so the file's encoding must be kept.
constexpr TextRow EnglishTrailRows[] = {
    {Caption<&Form::rbManual>, "Manual"},
    {Caption<&Form::btSelectNext>, "Next"},
    {Caption<&Form::lbManualCOM>, "COM-Port"},
    {Caption<&Form::lbManualNumber>, "Logic Number"},
    {Caption<&Form::btManualNext>, "Next"},
    {Caption<&Form::lbNotFound>, "Sensor not found"},
    {Hint<&Form::sPanel8>, "Set the letter while the power supply of the transmitter and receiver is off"},
    {Hint<&Form::lbLetter>, "Set the letter while the power supply of the transmitter and receiver is off"},
    {Hint<&Form::lbLetter2>, "Set the letter while the power supply of the transmitter and receiver is off"},
    {Hint<&Form::edLetter>, "Set the letter while the power supply of the transmitter and receiver is off"},
    {Hint<&Form::sPanel10>, "Configure the threshold making control passages of the protected site"},
    {Hint<&Form::lbTres>, "Configure the threshold making control passages of the protected site"},
    {Hint<&Form::lbTres2>, "Configure the threshold making control passages of the protected site"},
    {Hint<&Form::edTres>, "Configure the threshold making control passages of the protected site"},
    {Variable<&TxtNorm>, "Norm"},
    {Variable<&TxtNoiseNormal>, "Standard noise level"},
    {Variable<&TxtAlarm>, "Alarm"},
    {Variable<&TxtFound>, "Found : "},
    {Variable<&TxtSensorFound>, "Sensor found"},
    {Variable<&TxtNoSensors>, "No sensors connected. Check the receiver power supply"},
    {Variable<&TxtExchange>, "Exchange in progress..."},
    {Variable<&TxtNoiseNormal2>, "Standard noise level"},
    {Variable<&TxtBigNoise>, "Big noises in MW channel!"},
    {Variable<&TxtAlarmAlarm>, "Alarm! Alarm!"},
    {Variable<&TxtAlignMax>, "Quietly turning the transmitter and receiver one against each other achieve "
                             "the maximum signal levels."},
    {Variable<&TxtMWTooHigh>, "MW signal level in dangerous zone. Unadjust the transmitter upwards."},
    {Variable<&TxtNoSignal>, "No signal. Direct the transmitter to the receiver to increase the signal."},
    {Variable<&TxtPoorSignal>,
     "Poor signal. Direct more exactly the transmitter to the receiver to increase the signal."},
    {Variable<&TxtThresholdRange>, "Set the threshold by clicking the desired level on the scale. Threshold "
                                   "allowed value is from 1.0 to 2.5"},
    {Variable<&TxtLowThreshold>,
     "Low threshold level. Set the threshold by clicking the desired level on the scale"},
    {Variable<&TxtPoorIR>,
     "Poor IR signal. Direct more exactly the transmitter to the receiver to increase the signal."},
    {Variable<&TxtIRObstacle>, "Poor IR signal. Remove obstacles for IR beam"},
    {Variable<&TxtNoMW>, "No MW signal. Direct the transmitter to the receiver to increase the signal."},
    {Variable<&TxtNoTransmitter>,
     "No communication with the transmitter. Check the power supply and the transmitter letter"},
    {Variable<&TxtIRDanger>, "IR signal in dangerous zone. Direct more exactly the transmitter to the "
                             "receiver to increase IR signal."},
    {Variable<&TxtSignalsDanger>, "Signals level in dangerous zone."},
    {Variable<&TxtMWObstacle>, "No MW signal. Remove obstacles for MW beam."},
    {Variable<&TxtPoorMW>, "Poor MW signal. Direct more exactly the transmitter to the receiver to increase "
                           "MW signal. Check the detection zone state."},
    {Variable<&TxtSignalsDangerAim>,
     "Signals level in dangerous zone . Direct the transmitter to the receiver to increase the signal."},
    {Variable<&TxtSearching>, "Searching the sensors connected"},
    {Variable<&TxtAlignHint>,
     "Quietly turning the transmitter and receiver one against each other achieve the maximum signal levels"},
    {Caption<&Form::lbUst2>, CopyOf{&Variable<&TxtAlignHint>}},
    {Caption<&Form::lbStepUst2>, CopyOf{&Variable<&TxtAlignHint>}},
    {Variable<&TxtThresholdHint>,
     "Установите оптимальный порог с помощью кнопок \"+\" и \"-\" или нажатием на столбик (шкалу)!!!!"},
    {Caption<&Form::lbTres2>, CopyOf{&Variable<&TxtThresholdHint>}},
    {Caption<&Form::lbStepTres2>, CopyOf{&Variable<&TxtThresholdHint>}},
    {Variable<&TxtBrand>, "Velmora"},
    {StatusPanelText<4>, CopyOf{&Variable<&TxtBrand>}},
    {Variable<&TxtLatestVersion>, "Program latest version is installed"},
    {Variable<&TxtNewVersion>, "New version is available. Click to update the program"},
    {Variable<&TxtCurrentNumber>, "Sensor   current number"},
    {Caption<&Form::lbAddr2>, CopyOf{&Variable<&TxtCurrentNumber>}},
    {Caption<&Form::lbStepAddr2>, CopyOf{&Variable<&TxtCurrentNumber>}},
    {Variable<&TxtCurrentNumberIs>, "   Sensor          current number "},
    {Variable<&TxtEnterNewNumber>, ". Enter new number"},
    {Variable<&TxtEmptyValue>, "Empty value entered"},
    {Variable<&TxtModel50>, "ORVALE-50"},
    {Variable<&TxtModel100>, "ORVALE-100"},
    {Variable<&TxtModel200>, "ORVALE-200"},
    {Variable<&TxtRunWizard>, "Run Setup Wizard?"},
    {Variable<&TxtYes>, "&Yes"},
    {Variable<&TxtNo>, "&No"},
    {Variable<&TxtWizardTitle>, "Setup Wizard"},
    {Variable<&TxtStepSetNumber>, "Set the unique number"},
    {Variable<&TxtStepChooseSensor>, "Choose the sensor"},
    {Variable<&TxtStep>, "Step "},
    {Variable<&TxtEnterNonZero>, "Enter a non-zero value"},
    {Variable<&TxtAddressInUse>, "The address is already in use"},
    {Variable<&TxtHintChooseSensor>,
     "   To begin sensor configuration choose the sensor number in the popup list."},
    {Variable<&TxtHintSetNumber>, "   All the sensors have zero number by default (logic number). We "
                                  "recommend to set the value from 1 to 31.\n\r"
                                  "   Make sure that only one device with zero is connected to the line\n\r"
                                  "\n\r"
                                  "   After the number is changed click \"Next\"."},
    {Variable<&TxtSensorCount>, "Quantity of sensors in the line - "},
    {Variable<&TxtHintSupply>,
     "   Make sure that the power supply value is in the allowed band from 9 to 30 V.\n\r"
     "\n\r"
     "   Click  \"Back\" to return.\n\r"
     "  Click \"Next\" to continue."},
    {Variable<&TxtStepSupply>, "Check the receiver power supply"},
    {Variable<&TxtSupplyNormal>, "Receiver power supply normal"},
    {Variable<&TxtSupplyNearLimit>, "Receiver power supply is near the allowed limit"},
    {Variable<&TxtSupplyAbnormal>, "Receiver power supply accidental"},
    {Variable<&TxtStepLetter>, "Check the receiver letter"},
    {Variable<&TxtHintLetter>,
     "   Make sure that the transmitter has the same letter as the receiver.\n\r"
     "   Attention! If you need to change the letter, disconnect the sensor power supply!\n\r"
     "   Put only one micro switch ON to set the letter correctly.\n\r"
     "\n\r"
     "   Click \"Back\" to return.\n\r"
     "   Click \"Next\" to continue."},
    {Variable<&TxtHintLetter2>, CopyOf{&Variable<&TxtHintLetter>}},
    {Variable<&TxtLetterWrong>, "Incorrect letter on the receiver"},
    {Variable<&TxtLetterRight>, "Correct letter on the receiver"},
    {Variable<&TxtStepSpeed>, "Set the crossing speed"},
    {Variable<&TxtHintSpeed>, "   Choose the desired crossing speed.\n\r"
                              "   Decreased speed will increase the interference immunity.\n\r"
                              "   Recommended crossing speeds:\n\r"
                              "   - installation by the top of the fence – 0,1...1 m/s.\n\r"
                              "   - zone between the fence and the obstacle – 0,1...4 m/s.\n\r"
                              "   - open area – 0,1...10 m/s.\n\r"
                              "\n\r"
                              "   Click \"Back\" to return.\n\r"
                              "   Click \"Next\" to continue."},
    {Variable<&TxtChooseSpeed>, "Choose the crossing speed value in the popup list"},
    {Variable<&TxtStepAdjustIR>, "Sensor adjustment"},
    {Variable<&TxtHintAdjustIR>,
     "   Adjust the sensor infrared channel using the following procedure.\n\r"
     "   Carefully moving the transmitter and receiver by turns in vertical and horizontal planes achieve "
     "maximum signal values.\n\r"
     "    In case signal value is less than 1,5 V, repeat the adjustment. IR channel transmitter and "
     "receiver have narrow beam (about 2°), that is why exact adjustment is required.\n\r"
     "\n\r"
     "   Click \"Back\" to return.\n\r"
     "   Click \"Next\" to continue."},
    {Variable<&TxtStepMWThreshold>, "Setting the MW channel threshold"},
    {Variable<&TxtHintMWThreshold>,
     "   Achieve stable triggering of the MW channel making control crossing of the sector and decreasing "
     "the threshold value.\n\r"
     "   Avoid low threshold values – low thresholds decrease interference immunity.\n\r"
     "    Make pause for at least 5 seconds and go off the detection zone on at least 2 m between control "
     "crossings of the sector.\n\r"
     "  Control triggering by the change of windows into red and inscription \"Alarm\"."},
    {Variable<&TxtStepAdjust>, "Sensor adjustment"},
    {Variable<&TxtHintAdjust>,
     "   Using the sight units direct the transmitter to the receiver.\n\r"
     "  Turning the transmitter and receiver in vertical and horizontal planes achieve the maximal signal "
     "value on IR channel, at least 1,4 V.\n\r"
     "   Check the signal level on MW channel, allowed limits within 0,6 … 2,7 V. In case the MW channel "
     "signal is less than 0,6 V, check the site and repeat adjustment. In case MW channel signal is more "
     "than 2,7 V (on short sectors), unadjust the receiver upwards assuring the signal level on MW channel "
     "from 2,5 to 2,7 V.\n\r"
     "\n\r"
     "   Click \"Back\" to return.\n\r"
     "   Click \"Next\" to continue."},
    {Variable<&TxtClickNext>, "\n\r"
                              "   Click \"Next\" to continue."},
    {Variable<&TxtNext>, "Next"},
    {Variable<&TxtClickBackDone>, "\n\r"
                                  "   Click \"Back\" to return.\n\r"
                                  "   Click \"Done\" to exit."},
    {Variable<&TxtClickBackNext>, "\n\r"
                                  "   Click \"Back\" to return.\n\r"
                                  "   Click \"Next\" to continue."},
    {Variable<&TxtDone>, "Done"},
    {Variable<&TxtConfigDone>, "Configuration completed successfully. Click OK to go to stand-by mode."},
    {Variable<&TxtThresholdChange>, "Threshold change…"},
    {Variable<&TxtUniqueNumber>, "Unique number "},
    {Variable<&TxtOneSensor>, "One sensor connected"},
    {Variable<&TxtChooseSensor>, "Choose the necessary sensor to configure"},
    {Variable<&TxtViolation>, "VIOLATION"},
    {Variable<&TxtIRViolation>, "IR channel violation"},
    {Variable<&TxtMWViolation>, "MW channel violation"},
    {Variable<&TxtNormCaps>, "NORM"},
};

// The order here is the order of the block's rows. The three tables are arrays of different
// lengths and so of different types; a span gives them one common type and carries each length, so
// a row added to a table needs no change here. Spans don't copy: they point at the tables, which
// have static storage and therefore last as long as the program. Every CopyOf row and its source
// lie together in the trail table, so the order of the parts doesn't affect them, but the order
// within that table does.
constexpr std::span<const TextRow> EnglishParts[] = {EnglishLeadRows, EnglishSearchChoiceRows,
                                                     EnglishTrailRows};
// Points at the same lead and trail tables as the list above, so the shared rows exist once in the
// program and an edit to them reaches both blocks. Only the middle entry differs. Since both
// search-choice tables have two rows in the same order, a target has the same position in either
// block: lbSelect comes first after the lead rows, rbAuto second and rbManual third. A row added
// to one middle table alone would shift the trail rows of that block against the other.
constexpr std::span<const TextRow> DefaultParts[] = {EnglishLeadRows, DefaultSearchChoiceRows,
                                                     EnglishTrailRows};

} // namespace

// constinit makes the compiler reject the block unless it can be initialized at compile time. It
// is therefore ready before any constructor of a static object runs, in whatever order the source
// files are initialized. constinit doesn't make an object read-only, which is why const stands
// beside it. A const object at namespace scope is private to its source file unless a declaration
// seen earlier says extern, so use from other files depends on such a declaration and on the block
// staying outside the unnamed namespace.
constinit const TextBlock EnglishBlock{EnglishParts};
// A full block in its own right, not a set of changes to EnglishBlock, so it can be used without
// the other having been applied first. Both blocks cover exactly the same targets: going through
// all rows of one after the other replaces "Auto" with "Automatic" and the search title with its
// longer form, and gives the remaining targets the same text again. A new target keeps this true
// if it goes into a shared table or into both search-choice tables.
constinit const TextBlock DefaultBlock{DefaultParts};

} // namespace texts
