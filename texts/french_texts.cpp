/*
 * Holds the French wording for the main form and for the program's message and wizard texts, as
 * constant data with no function bodies. Each row pairs a target (the form title, a caption, a
 * hint, a status panel or a Txt variable) with either a literal or a CopyOf that points at another
 * target. The rows are wrapped in a span, the span in a one-element parts list, and that list in
 * FrenchBlock, which is defined outside the unnamed namespace. Rows that copy stand after the row
 * that fills their source, and that order has to survive when rows are added or moved.
 */
#include "texts/text_blocks.h"

#include "texts/text_target.h"
#include "texts/text_variables.h"

namespace texts {
namespace {

using Form = TfrmMainDesign;

// Targets are chosen by template argument, so Caption<&Form::lbUst> names the control itself
// instead of looking it up by a string. Renaming or removing a member of TfrmMainDesign therefore
// stops this table from compiling, rather than leaving a label with stale text at run time. A
// control can own two rows, because caption and hint are separate targets: lbLetter, lbLetter2,
// lbTres and lbTres2 have one of each. Before deleting an apparent duplicate, compare the kind of
// target as well as the member name.
constexpr TextRow FrenchRows[] = {
    {FormCaption, "Config Orvale Sensor v1.16"},
    {Caption<&Form::sLabel1>, "À propos de la barrière"},
    {Caption<&Form::lbAddress>, "Numéro unique\n"
                                "de la barrière"},
    {Caption<&Form::lbAddress2>, "Vous pouvez choisir le numéro nécessaire de la barrière sur la ligne"},
    {Caption<&Form::lbStepAddress>, "Numéro unique\n"
                                    "de la barrière"},
    {Caption<&Form::lbStepAddress2>, "Choisissez le numéro nécessaire de la barrière sur la ligne"},
    {Caption<&Form::lbRxPower>, "Tension\n"
                                "d'alimentation sur le \n"
                                "récepteur (V DC)"},
    {Caption<&Form::lbRxPower2>, "Valeur limite autorisée de la tension d'alimentation de 9V DC à 30V DC"},
    {Caption<&Form::lbStepRxPower>, "Tension\n"
                                    "d'alimentation sur le \n"
                                    "récepteur (V DC)"},
    {Caption<&Form::lbStepRxPower2>, ""},
    {Caption<&Form::lbLetter>, "Caractère de Rx"},
    {Caption<&Form::lbLetter2>,
     "Numéro du caractère placé sur le récepteur doit coïncider avec le caractère placé sur l'émetteur"},
    {Caption<&Form::lbStepLetter>, "Caractère de Rx"},
    {Caption<&Form::lbStepLetter2>,
     "Numéro du caractère placé sur le récepteur doit coïncider avec le caractère placé sur l'émetteur"},
    {Caption<&Form::sLabel7>, "Tableau de paramètres de la barrière"},
    {Caption<&Form::lbUst>, "Niveau du signal IR"},
    {Caption<&Form::lbStepUstIK>, "Niveau du signal IR"},
    {Caption<&Form::lbStepUst>, "Niveau du signal IR"},
    {Caption<&Form::lbTres>, "Valeur du seuil\n"
                             "de déclenchement"},
    {Caption<&Form::lbStepTres>, "Valeur du seuil\n"
                                 "de déclenchement"},
    {Caption<&Form::lbSpeed>, "Vitesse du passage\n"
                              " de la zone protégée"},
    {Caption<&Form::lbSpeed2>, "0,1..1 m/sec - l'installation en haut du barrage\n\r"
                               "0,1..4 m/sec – la zone entre la clôture et le barrage\n\r"
                               "0,1..10 m/sec – le site ouvert"},
    {Caption<&Form::lbStepSpeed>, "Vitesse du passage\n"
                                  " de la zone protégée"},
    {Caption<&Form::lbStepSpeed2>, "0,1..1 m/sec - l'installation en haut du barrage\n\r"
                                   "0,1..4 m/sec – la zone entre la clôture et le barrage\n\r"
                                   "0,1..10 m/sec – le site ouvert"},
    {Caption<&Form::lbWaitTres>, ""},
    {Caption<&Form::lbCountDevice>, "Trouvé : 0"},
    {Caption<&Form::sLabel3>, "Réglage de la barrière"},
    {Caption<&Form::sLabel2>, "Réglage du niveau maximal du signal d'entrée sur le récepteur et le réglage "
                              "du seuil de déclenchement de la barrière"},
    {Caption<&Form::sButton1>, "Entrer dans le réglage"},
    {Caption<&Form::btNext>, "Continuez le réglage"},
    {Caption<&Form::btCloseSetting>, "Sortez du réglage"},
    {Caption<&Form::btChangeAddr>, "Changer le numéro"},
    {Caption<&Form::btStepChangeAddr>, "Changer le numéro"},
    {Caption<&Form::lbAddr>, "Changement du numéro unique"},
    {Caption<&Form::lbStepAddr>, "Changement du numéro unique"},
    {Caption<&Form::btOk>, "Confirmer"},
    {Caption<&Form::btStepOk>, "Confirmer"},
    {Caption<&Form::btCancel>, "Annuler"},
    {Caption<&Form::btStepCancel>, "Annuler"},
    {Caption<&Form::btNextStep>, "Suivant"},
    {Caption<&Form::btBack>, "Précédent"},
    {Caption<&Form::btEndSetting>, "Fait"},
    {Caption<&Form::lbSpeed3>, "m/s"},
    {Caption<&Form::lbStepSpeed3>, "m/s"},
    {Caption<&Form::lbTresholLevel>, "Valeur du seuil"},
    {Caption<&Form::btContinue>, "Suivant"},
    {Caption<&Form::sLabel4>, "Niveau du signal HF"},
    {Caption<&Form::lbTreshold_RL>, "Valeur du seuil"},
    {Caption<&Form::lbStateRL>, "\u0421ondition MW"}, // Cyrillic letter U+0421 inside a Latin word
    {Caption<&Form::lbStateIK>, "\u0421ondition IR"}, // Cyrillic letter U+0421 inside a Latin word
    {Caption<&Form::btContinue2>, "Suivant"},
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
    {Hint<&Form::sPanel8>,
     "Débranchez l'alimentation du récepteur et de l'émetteur avant de changer le caractère de fréquence."},
    {Hint<&Form::lbLetter>,
     "Débranchez l'alimentation du récepteur et de l'émetteur avant de changer le caractère de fréquence."},
    {Hint<&Form::lbLetter2>,
     "Débranchez l'alimentation du récepteur et de l'émetteur avant de changer le caractère de fréquence."},
    {Hint<&Form::edLetter>,
     "Débranchez l'alimentation du récepteur et de l'émetteur avant de changer le caractère de fréquence."},
    {Hint<&Form::sPanel10>, "Réglez le seuil en traversant le site à protéger"},
    {Hint<&Form::lbTres>, "Réglez le seuil en traversant le site à protéger"},
    {Hint<&Form::lbTres2>, "Réglez le seuil en traversant le site à protéger"},
    {Hint<&Form::edTres>, "Réglez le seuil en traversant le site à protéger"},
    {Variable<&TxtNorm>, "Norme"},
    {Variable<&TxtNoiseNormal>, "Niveau de bruit est normal"},
    {Variable<&TxtAlarm>, "Alarme"},
    {Variable<&TxtFound>, "Trouvé : "},
    {Variable<&TxtSensorFound>, "Barrière est trouvée"},
    {Variable<&TxtNoSensors>, "Absence des barrières connectées. Merci de vérifier l'alimentation"},
    {Variable<&TxtExchange>, "Échange est en cours..."},
    {Variable<&TxtNoiseNormal2>, "Niveau de bruit est normal"},
    {Variable<&TxtBigNoise>, "Grands bruits du canal HF!"},
    {Variable<&TxtAlarmAlarm>, "Alarme! Alarme!"},
    {Variable<&TxtAlignMax>, "Obtenez la valeur maximale du signal en pointant avec aisance le récepteur et "
                             "l'émetteur l'un sur l'autre."},
    {Variable<&TxtMWTooHigh>, "Le niveau du signal HF est en zone à risque!Pointez l'émetteur en haut."},
    {Variable<&TxtNoSignal>,
     "Le signal est absent!Pointez l'émetteur et le récepteur l'un sur l'autre pour augmenter le signal."},
    {Variable<&TxtPoorSignal>, "Signal faible. Pointez l'émetteur et le récepteur plus exactement l'un sur "
                               "l'autre pour augmenter le signal."},
    {Variable<&TxtThresholdRange>, "Réglez le seuil en cliquant le niveau nécessaire dans la colonne.La "
                                   "limite autorisée est de 1 V DC à 2,5 V DC"},
    {Variable<&TxtLowThreshold>,
     "Niveau bas du seuil. Réglez le seuil en cliquant le niveau nécessaire dans la colonne."},
    {Variable<&TxtPoorIR>, "Signal IR faible. Pointez l'émetteur et le récepteur plus exactement l'un sur "
                           "l'autre pour augmenter le signal."},
    {Variable<&TxtIRObstacle>, "Signal IR faible. Éliminez les bruits pour le rayon IR."},
    {Variable<&TxtNoMW>,
     "Le signal HF est absent.Pointez l'émetteur et le récepteur l'un sur l'autre pour augmenter le signal."},
    {Variable<&TxtNoTransmitter>,
     "Absence de connection avec l'émetteur. Merci de vérifier l'alimentation et le caractère."},
    {Variable<&TxtIRDanger>, "Le niveau du signal IR est en zone à risque. Pointez l'émetteur et le "
                             "récepteur l'un sur l'autre pour augmenter le niveau du signal."},
    {Variable<&TxtSignalsDanger>, "Le niveau du signal est en zone à risque."},
    {Variable<&TxtMWObstacle>, "Signal HF est absent. Éliminez les bruits pour le rayon HF."},
    {Variable<&TxtPoorMW>, "Signal HF faible. Pointez plus exactement l'émetteur et le récepteur l'un sur "
                           "l'autre pour augmenter le signal HF. Vérifiez la zone de détection."},
    {Variable<&TxtSignalsDangerAim>, "Le niveau des signaux est en zone à risque. Pointez l'émetteur et le "
                                     "récepteur l'un sur l'autre pour augmenter le niveau du signal."},
    {Variable<&TxtSearching>, "Recherche des barrières connectées"},
    {Variable<&TxtAlignHint>, "Obtenez la valeur maximale du signal en pointant avec aisance le récepteur et "
                              "l'émetteur l'un sur l'autre"},
    {Caption<&Form::lbUst2>, CopyOf{&Variable<&TxtAlignHint>}},
    {Caption<&Form::lbStepUst2>, CopyOf{&Variable<&TxtAlignHint>}},
    {Variable<&TxtThresholdHint>, ""},
    {Caption<&Form::lbTres2>, CopyOf{&Variable<&TxtThresholdHint>}},
    {Caption<&Form::lbStepTres2>, CopyOf{&Variable<&TxtThresholdHint>}},
    {Variable<&TxtBrand>, "Velmora"},
    {StatusPanelText<4>, CopyOf{&Variable<&TxtBrand>}},
    {Variable<&TxtLatestVersion>, "La dernière version du programme est installée."},
    {Variable<&TxtNewVersion>, "La nouvelle version est disponible"},
    {Variable<&TxtCurrentNumber>, "Barrière    numéro courant "},
    {Caption<&Form::lbAddr2>, CopyOf{&Variable<&TxtCurrentNumber>}},
    {Caption<&Form::lbStepAddr2>, CopyOf{&Variable<&TxtCurrentNumber>}},
    {Variable<&TxtCurrentNumberIs>, "Barrière    numéro courant "},
    {Variable<&TxtEnterNewNumber>, ". Entrez un nouveau numéro"},
    {Variable<&TxtEmptyValue>, "Valeur vide est entrée"},
    {Variable<&TxtModel50>, "ORVALE-50"},
    {Variable<&TxtModel100>, "ORVALE-100"},
    {Variable<&TxtModel200>, "ORVALE-200"},
    {Variable<&TxtRunWizard>, "Voudriez-vous démarrer  Setup Wizard?"},
    {Variable<&TxtYes>, "&Oui"},
    {Variable<&TxtNo>, "&Non"},
    {Variable<&TxtWizardTitle>, "Setup Wizard"},
    {Variable<&TxtStepSetNumber>, "Réglage du numéro unique"},
    {Variable<&TxtStepChooseSensor>, "Choisissez la barrière"},
    {Variable<&TxtStep>, "Étape "},
    {Variable<&TxtEnterNonZero>, "Valeur vide est entrée"},
    {Variable<&TxtAddressInUse>, "L'adresse est déjà utilisée"},
    {Variable<&TxtHintChooseSensor>, "   Choisissez le numéro dans la liste déroulante dans la fenêtre "
                                     "droite pour le réglage de la barrière."},
    {Variable<&TxtHintSetNumber>,
     "   Toutes les barrières ont le numéro zéro par défaut (numéro logique). On recommande de changer sa "
     "valeur de 1 à 31.\n\r"
     "   Assurez-vous que le seul dispositif avec le numéro zéro est connecté à la ligne\n\r"
     "\n\r"
     "  Cliquez \"Suivant\"."},
    {Variable<&TxtSensorCount>, "Quantité des barrières sur la ligne - "},
    {Variable<&TxtHintSupply>, "   Assurez-vous que la valeur affichée de l'alimentation dans la fenêtre "
                               "droite correspond à la bande de l'alimentation de 9 à 30 V DC.\n\r"
                               "\n\r"
                               "   Cliquez \"Précédent\" pour revenir.\n\r"
                               "  Cliquez \"Suivant\" pour continuer."},
    {Variable<&TxtStepSupply>, "Vérification de l'alimentation du récepteur"},
    {Variable<&TxtSupplyNormal>, "Alimentation du récepteur est normale"},
    {Variable<&TxtSupplyNearLimit>, "Alimentation du récepteur est près de la limite admissible"},
    {Variable<&TxtSupplyAbnormal>, "Alimentation du récepteur est anormale"},
    {Variable<&TxtStepLetter>, "Vérification du caractère du récepteur"},
    {Variable<&TxtHintLetter>,
     "   Assurez-vous que l'émetteur a le même caractère comme le récepteur aussi.\n\r"
     "   Attention! S'il faut changer le caractère, débranchez la barrière!\n\r"
     "   Installez le seul microrupteur ON pour régler le caractère correctement.\n\r"
     "\n\r"
     "   Cliquez \"Précédent\" pour revenir.\n\r"
     "  Cliquez \"Suivant\" pour continuer."},
    {Variable<&TxtHintLetter2>, CopyOf{&Variable<&TxtHintLetter>}},
    {Variable<&TxtLetterWrong>, "Caractère est installé incorrectement sur le récepteur"},
    {Variable<&TxtLetterRight>, ""},
    {Variable<&TxtStepSpeed>, "Réglage de la vitesse de l'intrusion"},
    {Variable<&TxtHintSpeed>, "   Choisissez la vitesse préférée de l'intrusion dans la fenêtre à droite.\n\r"
                              "   La vitesse reduite augmente l'immunité contre le bruit de la barrière.\n\r"
                              "   Voici les vitesses recommandées du passage de la zone protégée:\n\r"
                              "   - l'installation en haut du barrage – 0,1...1 m/sec.\n\r"
                              "   - la zone entre la clôture et le barrage – 0,1...4 m/sec.\n\r"
                              "   - le site ouvert – 0,1...10 m/sec.\n\r"
                              "\n\r"
                              "   Cliquez \"Précedent\" pour revenir.\n\r"
                              "  Cliquez \"Suivant\" pour continuer."},
    {Variable<&TxtChooseSpeed>, "Choisissez la valeur de la vitesse de l'intrusion de la liste déroulante"},
    {Variable<&TxtStepAdjustIR>, "Réglage de la barrière"},
    {Variable<&TxtHintAdjustIR>, "   Faites l'ajustage du canal IR.\n\r"
                                 "   En tournant Tx et Rx horizontalement et verticalement, obtenez la "
                                 "valeur maximale du signal sur le canal.\n\r"
                                 "    Si le signal IR est moins que 1,5 VDC, répétez l'ajustage. Tx et Rx du "
                                 "canal IR a un rayon ?troit (environ 2°) et demande l'ajustage soigné.\n\r"
                                 "\n\r"
                                 "   Cliquez \"Précédent\" pour revenir.\n\r"
                                 "  Cliquez \"Suivant\" pour continuer."},
    {Variable<&TxtStepMWThreshold>, "Installation du canal HF"},
    {Variable<&TxtHintMWThreshold>,
     "   En faisant les traversées du site et reduisant les valeurs du seuil, obtenez le déclenchement exact "
     "du canal HF.\n\r"
     "   Évitez les valeurs basses du seuil qui provoquent la reduction de l'immunité contre le bruit.\n\r"
     "    Faites la pause de 5 secondes minimum et sortez de la zone à deux mètres entre les traversées du "
     "site.\n\r"
     "  Vérifiez le déclenchement selon le changement de la couleur rouge des fenêtres et l'affichage "
     "\"Alarme\"."},
    {Variable<&TxtStepAdjust>, "Réglage de la barrière"},
    {Variable<&TxtHintAdjust>,
     "   Pointez l'émetteur et le récepteur l'un sur l'autre avec l'instrument de pointage.\n\r"
     "  En tournant l'émetteur et le récepteur horizontalement et verticalement obtenez la valeur maximale "
     "du signal sur le canal IR 1,4 VDC minimum.\n\r"
     "   Verifiez le niveau du signal sur le canal HF qui doit être de 0,6 à 2,7 VDC. Si le signal HF est "
     "moins que 0,6 VDC, vérifiez le site d'aprés le manuel d'utilisation et répétez l'ajustage. Si la "
     "valeur du signal HF est plus de 2,7 VDC (sites courts), désajustez l'émetteur et le récepteur en haut "
     "pour le signal HF de 2,5…2,7 VDC maximum.\n\r"
     "\n\r"
     "   Cliquez \"Précédent\" pour revenir.\n\r"
     "  Cliquez \"Suivant\" pour continuer."},
    {Variable<&TxtClickNext>, "\n\r"
                              "   Cliquez \"Suivant\" pour continuer."},
    {Variable<&TxtNext>, "Suivant"},
    {Variable<&TxtClickBackDone>, "\n\r"
                                  "   Cliquez \"Précédent\" pour revenir.\n\r"
                                  "   Cliquez \"Fait\" pour sortir."},
    {Variable<&TxtClickBackNext>, "\n\r"
                                  "   Cliquez \"Précédent\" pour revenir.\n\r"
                                  "  Cliquez \"Suivant\" pour continuer."},
    {Variable<&TxtDone>, "Fait"},
    {Variable<&TxtConfigDone>, "Réglage est bien fini. Cliquez OK pour basculer vers le mode Veuille."},
    {Variable<&TxtThresholdChange>, "Threshold change…"},
    {Variable<&TxtUniqueNumber>, "Numéro unique"},
    {Variable<&TxtOneSensor>, "Une barrière connectée"},
    {Variable<&TxtChooseSensor>, "Vous pouvez choisir la barrière nécessaire pour le réglage"},
    {Variable<&TxtViolation>, "COUPURE"},
    {Variable<&TxtIRViolation>, "Coupure du canal IR"},
    {Variable<&TxtMWViolation>, "Coupure du canal HF"},
    {Variable<&TxtNormCaps>, "NORME"},
};

// The list has one entry because all French rows sit in a single array. The span takes its length
// from the array type, so adding or removing a row needs no count to be updated here. A span does
// not own what it refers to; this works because FrenchRows has static storage and lives as long as
// the program. To split the table, define another constexpr TextRow array above this line and add
// its name inside the braces, keeping each CopyOf row in the same array as its source, where their
// relative order is plain to see.
constexpr std::span<const TextRow> FrenchParts[] = {FrenchRows};

} // namespace

// This definition stands outside the unnamed namespace so that other source files can refer to it.
// A const object at namespace scope still has internal linkage unless an earlier declaration gave
// it external linkage, so a matching extern declaration has to be visible before this point. The
// constinit keyword makes the build fail if the initializer ever needs run-time work. As a result
// the block is ready before dynamic initialization starts, and start-up code in any other source
// file can read it without depending on initialization order.
constinit const TextBlock FrenchBlock{FrenchParts};

} // namespace texts
