/*
 * Supplies the German interface texts as a table fixed at compile time, with nothing here that
 * executes. GermanBlock leads to GermanParts, which leads to GermanRows, where each row ties one
 * interface target or Txt variable to a literal or to the address of another target. The table
 * names the same targets in the same order as the French one, so the two can be compared row by
 * row. A target added to only one of them would have no text of its own in the other language, so
 * additions belong in both. The helper names sit in an unnamed namespace, which lets both files
 * define their own Form alias.
 */
#include "texts/text_blocks.h"

#include "texts/text_target.h"
#include "texts/text_variables.h"

namespace texts {
namespace {

using Form = TfrmMainDesign;

// Texts that coincide in one language may differ in the other, so targets should not be merged
// because their wording looks equal. TxtCurrentNumber and TxtCurrentNumberIs are identical in
// French, but here the second starts with an extra space. TxtEmptyValue and TxtEnterNonZero also
// share one French sentence, while here one reports that no number was entered and the other asks
// for a value other than zero. In the opposite direction, btNext and btNextStep both read "Weiter"
// here but have different French captions.
constexpr TextRow GermanRows[] = {
    {FormCaption, "Config Orvale Sensor v1.16"},
    {Caption<&Form::sLabel1>, "Sensorangaben"},
    {Caption<&Form::lbAddress>, "Einzigartige\n"
                                "Nummer\n"
                                "des Sensors"},
    {Caption<&Form::lbAddress2>, "Wählen Sie eine notwendige Nummer des Sensors auf der Linie"},
    {Caption<&Form::lbStepAddress>, "Einzigartige\n"
                                    "Nummer\n"
                                    "des Sensors"},
    {Caption<&Form::lbStepAddress2>, "Wählen Sie einen notwendigen Sensor auf der Linie"},
    {Caption<&Form::lbRxPower>, "Betriebsspannung\n"
                                "am Empfänger\n"
                                "(V DC)"},
    {Caption<&Form::lbRxPower2>, "Zulässige Betriebsspannung von\n"
                                 "9 V DC bis 30V DC"},
    {Caption<&Form::lbStepRxPower>, "Betriebsspannung\n"
                                    "am Empfänger\n"
                                    "(V DC)"},
    {Caption<&Form::lbStepRxPower2>, ""},
    {Caption<&Form::lbLetter>, "Frequenzletter"},
    {Caption<&Form::lbLetter2>, "Die Frequenzletter auf dem Sender und Empfänger muss gleich sein"},
    {Caption<&Form::lbStepLetter>, "Frequenzletter"},
    {Caption<&Form::lbStepLetter2>, "Die Frequenzletter auf dem Sender und Empfänger muss gleich sein"},
    {Caption<&Form::sLabel7>, "Bedienfeld"},
    {Caption<&Form::lbUst>, "IR-Signalpegel"},
    {Caption<&Form::lbStepUstIK>, "IR-Signalpegel"},
    {Caption<&Form::lbStepUst>, "IR-Signalpegel"},
    {Caption<&Form::lbTres>, "Wert der\n"
                             "Ansprechschwelle"},
    {Caption<&Form::lbStepTres>, "Wert der\n"
                                 "Ansprechschwelle"},
    {Caption<&Form::lbSpeed>, "Überwindungs-\n"
                              "geschwindigkeit\n"
                              "des geschützten Bereiches"},
    {Caption<&Form::lbSpeed2>, "0,1…1 m/s – Zaunkroneinstallation\n\r"
                               "0,1..4 m/s–Zone zwischen Zaun und Sperre\n\r"
                               "0,1..10 m/s – Freigelände"},
    {Caption<&Form::lbStepSpeed>, "Überwindungs-\n"
                                  "geschwindigkeit\n"
                                  "des geschützten Bereiches"},
    {Caption<&Form::lbStepSpeed2>, "0,1…1 m/s -  Zaunkroneinstallation\n\r"
                                   "0,1…4 m/s – Zone zwischen Zaun und Sperre\n\r"
                                   "0,1…10 m/s - Freigelände"},
    {Caption<&Form::lbWaitTres>, ""},
    {Caption<&Form::lbCountDevice>, "Gefunden : 0"},
    {Caption<&Form::sLabel3>, "Sensoreinstellungen"},
    {Caption<&Form::sLabel2>, "Der maximale Eingangssignalpegel und die Ansprechschwelle werden eingestellt"},
    {Caption<&Form::sButton1>, "Einstellen"},
    {Caption<&Form::btNext>, "Weiter"},
    {Caption<&Form::btCloseSetting>, "Zurück"},
    {Caption<&Form::btChangeAddr>, "Nummer wechseln"},
    {Caption<&Form::btStepChangeAddr>, "Nummer wechseln"},
    {Caption<&Form::lbAddr>, "Wechseln Sie die einzigartige Nummer"},
    {Caption<&Form::lbStepAddr>, "Wechseln Sie die einzigartige Nummer"},
    {Caption<&Form::btOk>, "Bestätigen"},
    {Caption<&Form::btStepOk>, "Bestätigen"},
    {Caption<&Form::btCancel>, "Löschen"},
    {Caption<&Form::btStepCancel>, "Löschen"},
    {Caption<&Form::btNextStep>, "Weiter"},
    {Caption<&Form::btBack>, "Zurück"},
    {Caption<&Form::btEndSetting>, "Fertig"},
    {Caption<&Form::lbSpeed3>, "m/s"},
    {Caption<&Form::lbStepSpeed3>, "m/s"},
    {Caption<&Form::lbTresholLevel>, "Ansprechschwelle"},
    {Caption<&Form::btContinue>, "Weiter"},
    {Caption<&Form::sLabel4>, "MW Signalpegel"},
    {Caption<&Form::lbTreshold_RL>, "Ansprechschwelle"},
    {Caption<&Form::lbStateRL>, "MW-Zustand"},
    {Caption<&Form::lbStateIK>, "IR-Zustand"},
    {Caption<&Form::btContinue2>, "Weiter"},
    {Caption<&Form::sLabel6>, "V"},
    {Caption<&Form::sLabel5>, "V"},
    {Caption<&Form::lbSelect>, "Choose the method of searching the sensors"},
    {Caption<&Form::rbAuto>, "Automatic"},
    {Caption<&Form::rbManual>, "Manual"},
    {Caption<&Form::btSelectNext>, "Next"},
    {Caption<&Form::lbManualCOM>, "COM-Port"},
    {Caption<&Form::lbManualNumber>, "Logic Number"},
    {Caption<&Form::btManualNext>, "Next"},
    {Caption<&Form::lbNotFound>, "Sensor not found"},
    {Hint<&Form::sPanel8>, "Bevor eine Frequenzletter einzustellen, schalten Sie die Stromversorgung ab"},
    {Hint<&Form::lbLetter>, "Bevor eine Frequenzletter einzustellen, schalten Sie die Stromversorgung ab"},
    {Hint<&Form::lbLetter2>, "Bevor eine Frequenzletter einzustellen, schalten Sie die Stromversorgung ab"},
    {Hint<&Form::edLetter>, "Bevor eine Frequenzletter einzustellen, schalten Sie die Stromversorgung ab"},
    {Hint<&Form::sPanel10>, "Stellen Sie die Ansprechschwelle durch Überquerungen der Detektionszone ein"},
    {Hint<&Form::lbTres>, "Stellen Sie die Ansprechschwelle durch Überquerungen der Detektionszone ein"},
    {Hint<&Form::lbTres2>, "Stellen Sie die Ansprechschwelle durch Überquerungen der Detektionszone ein"},
    {Hint<&Form::edTres>, "Stellen Sie die Ansprechschwelle durch Überquerungen der Detektionszone ein"},
    {Variable<&TxtNorm>, "Norm"},
    {Variable<&TxtNoiseNormal>, "Störpegel im Normbereich"},
    {Variable<&TxtAlarm>, "Alarm"},
    {Variable<&TxtFound>, "Gefunden : "},
    {Variable<&TxtSensorFound>, "Der Sensor ist gefunden"},
    {Variable<&TxtNoSensors>,
     "Keine angeschlossenen Sensoren.Überprüfen Sie die Stromversorgung des Empfängers"},
    {Variable<&TxtExchange>, "Datenaustausch..."},
    {Variable<&TxtNoiseNormal2>, "Störpegel im Normbereich"},
    {Variable<&TxtBigNoise>, "Hoher Störpegel im IR-Kanal!"},
    {Variable<&TxtAlarmAlarm>, "Alarm! Alarm!"},
    {Variable<&TxtAlignMax>,
     "Richten Sie den Sender und Empfänger aufeinander, um einen maximalen Signalpegel zu finden."},
    {Variable<&TxtMWTooHigh>, "Der Signalpegel ist zu hoch! Richten Sie den Sender nach oben."},
    {Variable<&TxtNoSignal>,
     "Kein Signal! Richten Sie den Sender und den Empfänger aufeinander, um das Signal zu verstärken."},
    {Variable<&TxtPoorSignal>,
     "Kleinsignal! Richten Sie den Sender und den Empfänger aufeinander, um das Signal zu verstärken."},
    {Variable<&TxtThresholdRange>,
     "Mit einem Klick auf der Spalte stellen Sie eine gewünschte Ansprechschwelle ein.Zulässiger Wert der "
     "Ansprechschwelle von 1.0 bis zu 2.5"},
    {Variable<&TxtLowThreshold>, "Die Ansprechschwelle ist niedrig! Mit einem Klick auf der Spalte stellen "
                                 "Sie eine gewünschte Ansprechschwelle ein."},
    {Variable<&TxtPoorIR>,
     "IR-Kleinsignal! Richten Sie den Sender und den Empfänger aufeinander, um das Signal zu verstärken."},
    {Variable<&TxtIRObstacle>, "IR-Kleinsignal! Beseitigen Sie die Störungen für den IR-Strahl"},
    {Variable<&TxtNoMW>,
     "Kein MW-Signal!  Richten Sie den Sender und den Empfänger aufeinander, um das Signal zu verstärken."},
    {Variable<&TxtNoTransmitter>, "Keine Verbindung mit dem Sender. Überprüfen Sie die Stromversorgung und "
                                  "die Nummer der Frequenzletter."},
    {Variable<&TxtIRDanger>, "Der IR-Signalpegel ist zu gering! Richten Sie den Sender und den Empfänger "
                             "aufeinander, um das IR-Signal zu verstärken."},
    {Variable<&TxtSignalsDanger>, "Die Signalpegel sind zu hoch."},
    {Variable<&TxtMWObstacle>, "Kein MW-Signal! Beseitigen Sie die Störungen für den MW-Strahl."},
    {Variable<&TxtPoorMW>, "MW-Kleinsignal! Richten Sie den Sender und den Empfänger aufeinander, um das "
                           "MW-Signal zu verstärken. Prüfen Sie den Zustand der Detektionszone."},
    {Variable<&TxtSignalsDangerAim>, "Die Signalpegel sind zu hoch! Richten Sie den Sender und den Empfänger "
                                     "aufeinander, um das Signal zu verstärken."},
    {Variable<&TxtSearching>, "Suche nach den angeschlossenen Sensoren"},
    {Variable<&TxtAlignHint>,
     "Richten Sie den Sender und Empfänger aufeinander, um einen maximalen Signalpegel zu finden"},
    {Caption<&Form::lbUst2>, CopyOf{&Variable<&TxtAlignHint>}},
    {Caption<&Form::lbStepUst2>, CopyOf{&Variable<&TxtAlignHint>}},
    {Variable<&TxtThresholdHint>, ""},
    {Caption<&Form::lbTres2>, CopyOf{&Variable<&TxtThresholdHint>}},
    {Caption<&Form::lbStepTres2>, CopyOf{&Variable<&TxtThresholdHint>}},
    {Variable<&TxtBrand>, "Velmora"},
    {StatusPanelText<4>, CopyOf{&Variable<&TxtBrand>}},
    {Variable<&TxtLatestVersion>, "Die letzte Version des Programms"},
    {Variable<&TxtNewVersion>,
     "Neue Version ist zugänglich. Klicken Sie hier, um das Programm auf neue Version zu aktualisieren"},
    {Variable<&TxtCurrentNumber>, "Laufende Sensornummer "},
    {Caption<&Form::lbAddr2>, CopyOf{&Variable<&TxtCurrentNumber>}},
    {Caption<&Form::lbStepAddr2>, CopyOf{&Variable<&TxtCurrentNumber>}},
    {Variable<&TxtCurrentNumberIs>, " Laufende Sensornummer "},
    {Variable<&TxtEnterNewNumber>, ". Geben Sie eine neue Nummer ein"},
    {Variable<&TxtEmptyValue>, "Keine Nummer eingegeben"},
    {Variable<&TxtModel50>, "ORVALE-50"},
    {Variable<&TxtModel100>, "ORVALE-100"},
    {Variable<&TxtModel200>, "ORVALE-200"},
    {Variable<&TxtRunWizard>, "Möchten Sie Setup Wizard starten?"},
    {Variable<&TxtYes>, "&Ja"},
    {Variable<&TxtNo>, "&Nein"},
    {Variable<&TxtWizardTitle>, "Setup Wizard"},
    {Variable<&TxtStepSetNumber>, "Stellen Sie die einzigartige Nummer ein."},
    {Variable<&TxtStepChooseSensor>, "Sensor wählen"},
    {Variable<&TxtStep>, "Schritt "},
    {Variable<&TxtEnterNonZero>, "Geben Sie einen Wert ungleich Null"},
    {Variable<&TxtAddressInUse>, "Adresse bereits im Einsatz"},
    {Variable<&TxtHintChooseSensor>,
     "   Um den Sensor einzustellen, wählen Sie seine Nummer aus dem Pulldown-Menü."},
    {Variable<&TxtHintSetNumber>,
     "   Alle Sensoren haben zugeordnet eine 0 Nummer. Wechseln Sie 0 für den Wert von 1 bis zu 31.\n\r"
     "   Überzeugen Sie sich, dass an der Linie nur ein Sensor mit 0 Nummer angeschlossen ist\n\r"
     "\n\r"
     "   Nach dem Nummerwechsel klicken Sie auf \"Weiter\"."},
    {Variable<&TxtSensorCount>, "Anzahl der Sensoren auf der Linie - "},
    {Variable<&TxtHintSupply>, "   Überzeugen Sie sich, dass im rechten Fenster die Betriebsspannung im "
                               "zuverlässigen Bereich von 9…30 V ist.\n\r"
                               "\n\r"
                               "   Um zurückzukehren, klicken Sie auf \"Zurück\"\n\r"
                               "   Um weiterzuarbeiten, klicken Sie auf \"Weiter\"."},
    {Variable<&TxtStepSupply>, "Überprüfen Sie die Stromversorgung"},
    {Variable<&TxtSupplyNormal>, "Die Stromversorgung ist im zuverlässigen Bereich"},
    {Variable<&TxtSupplyNearLimit>, "Die Stromversorgung des Empfängers ist nah dem zuverlässigen Bereich"},
    {Variable<&TxtSupplyAbnormal>, "Die Stromversorgung des Empfängers ist kritisch"},
    {Variable<&TxtStepLetter>, "Überprüfen Sie die Frequenzletter des Empfängers"},
    {Variable<&TxtHintLetter>,
     "   Überzeugen Sie sich, dass am Sender und am Empfänger die gleiche Frequenzletter installiert ist.\n\r"
     "   Achtung! Möchten Sie die Frequenzletter wechseln, schalten Sie die Stromversorgung am Sender und "
     "Empfänger ab. Wichtig!\n\r"
     "   Nur ein von vier Frequenzschalter muss ON sein.\n\r"
     "\n\r"
     "   Um zurückzukehren, klicken Sie auf \"Zurück\"\n\r"
     "   Um weiterzuarbeiten, klicken Sie auf \"Weiter\"."},
    {Variable<&TxtHintLetter2>, CopyOf{&Variable<&TxtHintLetter>}},
    {Variable<&TxtLetterWrong>, "Falsche Frequenzletter am Empfünger"},
    {Variable<&TxtLetterRight>, "Correct letter on the receiver"},
    {Variable<&TxtStepSpeed>, "Stellen Sie die Überwindungsgeschwindigkeit ein"},
    {Variable<&TxtHintSpeed>,
     "   Wählen Sie eine Überwindungsgeschwindigkeit im Fenster rechts.\n\r"
     "   Wird die Überwindungsgeschwindigkeit reduziert, erhöht sich die Störstabilität.\n\r"
     "   Überwindungsgeschwindigkeit des geschützten Bereiches:\n\r"
     "   - Zaunkroneinstallation – 0,1...1 m/s.\n\r"
     "   - Zone zwischen Zaun und Sperre – 0,1...4 m/s.\n\r"
     "   - Freigelände – 0,1...10 m/s.\n\r"
     "\n\r"
     "   Um zurückzukehren, klicken Sie auf \"Zurück\"\n\r"
     "   Um weiterzuarbeiten, klicken Sie auf \"Weiter\"."},
    {Variable<&TxtChooseSpeed>, "Wählen Sie eine Überwindungsgeschwindigkeit aus der Drop-down Liste"},
    {Variable<&TxtStepAdjustIR>, "Richten Sie den Sensor aus"},
    {Variable<&TxtHintAdjustIR>,
     "   Justieren Sie den IR-Kanal wie folgt.\n\r"
     "   Richten Sie den Sender und Empfänger aufeinander, um einen maximalen Signalpegel zu finden.\n\r"
     "    Ist das Signal weniger als 1,5 V, wiederholen Sie die Justage. IR-Sender und Empfänger haben einen "
     "engen Strahl (etwa 2°), deshalb brauchen eine Feinjustage.\n\r"
     "\n\r"
     "   Um zurückzukehren, klicken Sie auf \"Zurück\"\n\r"
     "   Um weiterzuarbeiten, klicken Sie auf \"Weiter\"."},
    {Variable<&TxtStepMWThreshold>, "Stellen Sie die Ansprechschwelle"},
    {Variable<&TxtHintMWThreshold>,
     "   Mittels Überquerungen der Detektionszone, reduzieren Sie allmählich den Wert der Ansprechschwelle "
     "so, dass der MW-Kanal auslöst.\n\r"
     "   Bitte beachten Sie, dass bei dem niedrigen Wert der Ansprechschwelle, wird die Störungsstabilität "
     "reduziert.\n\r"
     "    Nach jede Überquerung mache Sie eine Pause für 5 s und gehen Sie aus der Detektionszone für 2 "
     "m.\n\r"
     "  Beim Alarm leuchtet das Fenster rot und erscheint das Wort \"Alarm\"."},
    {Variable<&TxtStepAdjust>, "Richten Sie den Sensor aus"},
    {Variable<&TxtHintAdjust>,
     "   Richten Sie den Sender und Empfänger aufeinander, um einen maximalen IR-Signalpegel zu finden, der "
     "nicht weniger als 1,4 V sein muss.\n\r"
     "   Prüfen Sie den Signalpegel des MW-Kanals mit dem möglichen Wert von 0,6 bis 2,7 V. Ist das Signal "
     "des MW-Kanals weniger als 0,6 V, prüfen Sie den Schutzbereich und richten Sie den Sensor noch einmal "
     "aus. Ist das MW-Signal mehr als 2,7 V (auf kurzen Strecken), richten Sie den Empfänger nach oben, "
     "damit der MW-Signalpegel im Bereich von 2,5 bis 2,7 V lag.\n\r"
     "\n\r"
     "   Um zurückzukehren, klicken Sie auf \"Zurück\"\n\r"
     "   Um weiterzuarbeiten, klicken Sie auf \"Weiter\"."},
    {Variable<&TxtClickNext>, "\n\r"
                              "   Um weiterzuarbeiten, klicken Sie auf \"Weiter\"."},
    {Variable<&TxtNext>, "Weiter"},
    {Variable<&TxtClickBackDone>, "\n\r"
                                  "   Um zurückzukehren, klicken Sie auf \"Zurück\"\n\r"
                                  "   Um die Einstellungen zu beenden, klicken Sie auf \"Fertig\"."},
    {Variable<&TxtClickBackNext>, "\n\r"
                                  "   Um zurückzukehren, klicken Sie auf \"Zurück\"\n\r"
                                  "   Um weiterzuarbeiten, klicken Sie auf \"Weiter\"."},
    {Variable<&TxtDone>, "Fertig"},
    {Variable<&TxtConfigDone>,
     "Einstellungen sind fertig. Klicken Sie OK, um in den Betriebszustand zu gehen."},
    {Variable<&TxtThresholdChange>, "Threshold change…"},
    {Variable<&TxtUniqueNumber>, "Einzigartige Nummer "},
    {Variable<&TxtOneSensor>, "Ein Sensor ist angeschlossen"},
    {Variable<&TxtChooseSensor>, "Wählen Sie einen notwendigen Sensor zum Einstellen"},
    {Variable<&TxtViolation>, "ALARM"},
    {Variable<&TxtIRViolation>, "IR-Ansprechen"},
    {Variable<&TxtMWViolation>, "MW-Ansprechen"},
    {Variable<&TxtNormCaps>, "NORM"},
};

// Building the span from the array itself, rather than from a pointer and a length, keeps the size
// tied to the rows: a row added above is included without any edit here. The element type is const
// TextRow, so code that walks the parts can read the rows but cannot alter them through the span.
// The outer array is needed even for a single part, since the German block is initialized from a
// list of spans, in the same shape as the French one.
constexpr std::span<const TextRow> GermanParts[] = {GermanRows};

} // namespace

// The object chain has to stay in this order, rows first, then parts, then the block, because each
// initializer refers to the one before it. Rows and parts are hidden in the unnamed namespace, yet
// they can still be reached through this block from other files, since internal linkage limits the
// use of a name and not access to the object. All three have static storage, so addresses kept
// from them stay valid for the whole run. Replacing the parts with a local or temporary array
// would break that.
constinit const TextBlock GermanBlock{GermanParts};

} // namespace texts
