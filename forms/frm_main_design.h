#pragma once

// Kept by hand; the top of frm_main_design.cpp says how to change it.

#include "ui/controls.h"

// The main window as its definition builds it: every control with its design values, the timers
// and actions, and every event bound to a handler that does nothing here. TfrmMain overrides the
// handlers its screens use.
class TfrmMainDesign : public ui::TForm {
public:
    // Builds the tree and binds the events. Create the window with ui::NewForm or
    // TApplication::CreateForm: their AfterConstruction then runs OnCreate, so FormCreate runs
    // on the whole tree and on the finished derived object.
    explicit TfrmMainDesign(ui::TComponent* owner);

    // Controls, in creation order.
    ui::TsLabel* lbSearch = nullptr;
    ui::TLabel* lbCountDevice = nullptr;
    ui::TsLabel* lbLanguage = nullptr;
    ui::TImage* Image2 = nullptr;
    ui::TsPanel* sPanel1 = nullptr;
    // Its right edge is the reference for Image5, which ArrangeBlock aligns with it: a shape at
    // 100 that is 30 wide and an image 20 wide give the image a left of 110.
    ui::TShape* shState = nullptr;
    ui::TsLabel* lbState = nullptr;
    ui::TsSpeedButton* sbtSound = nullptr;
    ui::TsSpeedButton* sbtLang = nullptr;
    ui::TsSpeedButton* sSpeedButton1 = nullptr;
    ui::TImage* Image5 = nullptr;
    // Its top edge is the floor of the working area. ArrangeBlock derives the heights of sPanel2,
    // sPanel3, sPanel5, PanelStep, PanelSetup and PanelUst from it, so this panel must have its
    // final position before the layout runs.
    ui::TsPanel* sPanel4 = nullptr;
    ui::TShape* shStatus = nullptr;
    ui::TsLabel* lbStatus = nullptr;
    ui::TsProgressBar* pbSearch = nullptr;
    ui::TsPanel* sPanel5 = nullptr;
    ui::TsPanel* sPanel6 = nullptr;
    ui::TsLabel* lbAddress = nullptr;
    // ArrangeConnectionScreens empties this text on each layout run, so a hint shown here has to
    // be set again after the window was arranged.
    ui::TsLabel* lbAddress2 = nullptr;
    ui::TsComboBox* cbAddress = nullptr;
    ui::TsPanel* sPanel7 = nullptr;
    ui::TsLabel* lbRxPower = nullptr;
    ui::TsLabel* lbRxPower2 = nullptr;
    ui::TsLabel* sLabel6 = nullptr;
    ui::TsEdit* edRxPower = nullptr;
    ui::TsPanel* sPanel8 = nullptr;
    ui::TsLabel* lbLetter = nullptr;
    ui::TsLabel* lbLetter2 = nullptr;
    ui::TsEdit* edLetter = nullptr;
    ui::TsPanel* sPanel12 = nullptr;
    ui::TsLabel* sLabel1 = nullptr;
    ui::TsStatusBar* StatusBar1 = nullptr;
    // Its height is the base for the rows of both side columns: sPanel6, sPanel7, sPanel8 and
    // sPanel12 as well as sPanel9, sPanel10, sPanel11, sPanel14, sPanel15 and sPanel16. A change
    // in how this panel is sized rescales them all.
    ui::TsPanel* sPanel2 = nullptr;
    ui::TsPanel* sPanel10 = nullptr;
    ui::TsLabel* lbTres = nullptr;
    ui::TsLabel* lbTres2 = nullptr;
    ui::TsEdit* edTres = nullptr;
    ui::TsButton* btCloseSetting = nullptr;
    ui::TsPanel* sPanel9 = nullptr;
    ui::TsLabel* lbUst = nullptr;
    ui::TsLabel* lbUst2 = nullptr;
    ui::TsEdit* edUst = nullptr;
    ui::TsButton* btNext = nullptr;
    ui::TsPanel* sPanel11 = nullptr;
    ui::TsLabel* lbSpeed = nullptr;
    ui::TsLabel* lbSpeed2 = nullptr;
    ui::TsLabel* lbSpeed3 = nullptr;
    ui::TsComboBox* cbSpeed = nullptr;
    ui::TsPanel* sPanel16 = nullptr;
    ui::TsLabel* lbAddr = nullptr;
    // ArrangeMainForm ends by forcing this label to a width of 121, whatever its text measures, so
    // a width set elsewhere lasts only until the next layout run.
    ui::TsLabel* lbAddr2 = nullptr;
    ui::TsEdit* edAddr = nullptr;
    ui::TsButton* btChangeAddr = nullptr;
    ui::TsButton* btOk = nullptr;
    ui::TsButton* btCancel = nullptr;
    ui::TsPanel* sPanel14 = nullptr;
    ui::TsLabel* sLabel2 = nullptr;
    ui::TsLabel* sLabel3 = nullptr;
    ui::TsButton* sButton1 = nullptr;
    ui::TsPanel* sPanel15 = nullptr;
    ui::TsLabel* sLabel7 = nullptr;
    ui::TsComboBox* cbLanguage = nullptr;
    ui::TsPanel* PanelStep = nullptr;
    // Divides PanelStep for the layout: lbStep is centred in the strip above this line, while
    // lbHint and the five step buttons are measured from its top downwards.
    ui::TsBevel* sBevel1 = nullptr;
    ui::TLabel* lbStep = nullptr;
    ui::TLabel* lbHint = nullptr;
    ui::TsButton* btBack = nullptr;
    ui::TsButton* btNextStep = nullptr;
    ui::TsButton* btContinue = nullptr;
    ui::TsButton* btEndSetting = nullptr;
    ui::TsButton* btContinue2 = nullptr;
    ui::TsPanel* sPanel13 = nullptr;
    ui::TsSpeedButton* sbtRussian = nullptr;
    ui::TsSpeedButton* sbtEnglish = nullptr;
    ui::TsSpeedButton* sbtDeuutsch = nullptr;
    ui::TsSpeedButton* sbtFrance = nullptr;
    ui::TsSpeedButton* sbtEspania = nullptr;
    ui::TsSpeedButton* sbtPortugal = nullptr;
    ui::TsSpeedButton* sbtChina = nullptr;
    ui::TsSpeedButton* sbtKorean = nullptr;
    // PanelAddress, PanelLetter, PanelNumberChange, PanelRxPower and PanelSpeed are centred in
    // this panel by the layout. Resizing it on its own leaves them off centre until
    // ArrangeMainForm runs again.
    ui::TsPanel* PanelSetup = nullptr;
    ui::TCGauge* cStepZone1 = nullptr;
    ui::TPaintBox* StepPaintBox1 = nullptr;
    ui::TImage* Image3 = nullptr;
    ui::TsSpeedButton* btStepMinus = nullptr;
    ui::TsSpeedButton* btStepPlus = nullptr;
    // Label5 to Label8 and tbTreshold take their tops from this image by fixed pixel distances,
    // and lbTreshold_RL follows tbTreshold. The distances do not scale, so a picture of another
    // height needs new ones in ArrangeBlock.
    ui::TImage* Image4 = nullptr;
    ui::TLabel* Label5 = nullptr;
    ui::TLabel* Label6 = nullptr;
    ui::TLabel* Label7 = nullptr;
    ui::TLabel* Label8 = nullptr;
    ui::TsLabel* lbStepTres2 = nullptr;
    ui::TsLabel* lbStepWaitTres = nullptr;
    ui::TsLabel* lbTresholLevel = nullptr;
    ui::TsLabel* lbTreshold_RL = nullptr;
    ui::TsBevel* sBevel3 = nullptr;
    ui::TsBevel* sBevel4 = nullptr;
    ui::TsPanel* PanelUst = nullptr;
    ui::TsLabel* lbStepUst = nullptr;
    ui::TsLabel* lbStepUst2 = nullptr;
    ui::TCGauge* cIKUst = nullptr;
    ui::TCGauge* cRLUst = nullptr;
    ui::TImage* imScale = nullptr;
    ui::TsLabel* sLabel4 = nullptr;
    ui::TsEdit* edRLValue = nullptr;
    ui::TsEdit* edIKValue = nullptr;
    ui::TsPanel* PanelAddress = nullptr;
    ui::TsLabel* lbStepAddress = nullptr;
    ui::TsLabel* lbStepAddress2 = nullptr;
    // Sets the input line of the step panels: edStepRxPower and edStepLetter copy its top, and
    // edStepLetter passes it on to cbStepSpeed and edStepUstIK. Moving this box in the layout
    // moves the other four.
    ui::TsComboBox* cbStepAddress = nullptr;
    ui::TsPanel* PanelRxPower = nullptr;
    ui::TsLabel* lbStepRxPower = nullptr;
    ui::TsLabel* lbStepRxPower2 = nullptr;
    ui::TsLabel* sLabel5 = nullptr;
    ui::TsEdit* edStepRxPower = nullptr;
    ui::TsPanel* PanelLetter = nullptr;
    ui::TsLabel* lbStepLetter = nullptr;
    ui::TsLabel* lbStepLetter2 = nullptr;
    ui::TsEdit* edStepLetter = nullptr;
    ui::TsPanel* PanelSpeed = nullptr;
    ui::TsLabel* lbStepSpeed = nullptr;
    ui::TsLabel* lbStepSpeed2 = nullptr;
    ui::TsLabel* lbStepSpeed3 = nullptr;
    ui::TsComboBox* cbStepSpeed = nullptr;
    ui::TsPanel* PanelNumberChange = nullptr;
    ui::TsLabel* lbStepAddr = nullptr;
    ui::TsLabel* lbStepAddr2 = nullptr;
    ui::TsEdit* edStepAddr = nullptr;
    ui::TsButton* btStepChangeAddr = nullptr;
    ui::TsButton* btStepOk = nullptr;
    ui::TsButton* btStepCancel = nullptr;
    ui::TsPanel* PanelTres = nullptr;
    ui::TsLabel* lbStepTres = nullptr;
    ui::TsProgressBar* pbStepWaitTres = nullptr;
    ui::TsEdit* edStepTres = nullptr;
    ui::TsPanel* PanelUstIK = nullptr;
    ui::TsLabel* lbStepUstIK = nullptr;
    ui::TsLabel* lbStepUstIK2 = nullptr;
    ui::TsEdit* edStepUstIK = nullptr;
    ui::TsTrackBar* tbTreshold = nullptr;
    ui::TsPanel* sPanel3 = nullptr;
    // PaintBox1 is laid at the same left and top as this gauge, as StepPaintBox1 is on cStepZone1.
    // Image1 and Label1 to Label4 also hang on its position, so the gauge has to be placed before
    // them.
    ui::TCGauge* cZone1 = nullptr;
    ui::TImage* Image1 = nullptr;
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TLabel* Label3 = nullptr;
    ui::TLabel* Label4 = nullptr;
    ui::TPaintBox* PaintBox1 = nullptr;
    ui::TsLabel* lbWaitTres = nullptr;
    ui::TsSpeedButton* btPlus = nullptr;
    ui::TsSpeedButton* btMinus = nullptr;
    ui::TShape* shAlarmRL = nullptr;
    ui::TLabel* lbStateRL = nullptr;
    ui::TCGauge* cZone2 = nullptr;
    ui::TsBevel* sBevel2 = nullptr;
    ui::TShape* shAlarmIK = nullptr;
    ui::TLabel* lbStateIK = nullptr;
    ui::TShape* shAlarmLuk = nullptr;
    ui::TLabel* lbStateLuk = nullptr;
    ui::TLabel* lbRLState = nullptr;
    ui::TLabel* lbIKState = nullptr;
    ui::TsEdit* edValue = nullptr;
    ui::TsProgressBar* pbWaitTres = nullptr;
    // The side margins pnLeft and pnRight are 0 wide in the normal window and a quarter of
    // sPanel3's width each in the maximized one. The layout sets both back to 0 before it measures
    // anything, so no other width survives a run.
    ui::TsPanel* pnLeft = nullptr;
    ui::TsPanel* pnRight = nullptr;
    // The controls of both connection screens are centred on the size of this panel, including
    // those from lbManualCOM to edNumber, so its size matters even while the manual screen is the
    // one in view.
    ui::TsPanel* pnSelect = nullptr;
    ui::TsLabel* lbSelect = nullptr;
    ui::TsRadioButton* rbAuto = nullptr;
    ui::TsRadioButton* rbManual = nullptr;
    ui::TsButton* btSelectNext = nullptr;
    ui::TsPanel* pnManual = nullptr;
    ui::TsLabel* lbManualCOM = nullptr;
    ui::TsLabel* lbManualNumber = nullptr;
    ui::TsLabel* lbNotFound = nullptr;
    ui::TsButton* btManualNext = nullptr;
    ui::TsComboBox* cbCOM = nullptr;
    ui::TsEdit* edNumber = nullptr;

    // Components without a window.
    ui::TsSkinManager* sSkinManager1 = nullptr;
    ui::TsSkinProvider* sSkinProvider1 = nullptr;
    ui::TActionList* ActionList1 = nullptr;
    ui::TAction* ModeClick = nullptr;
    ui::TAction* CloseAll = nullptr;
    ui::TAction* ResetClick = nullptr;
    ui::TAction* test = nullptr;
    ui::TAction* cbChange2 = nullptr;
    ui::TAction* actOpros = nullptr;
    ui::TTimer* TimerSearch = nullptr;
    ui::TTimer* Timer4 = nullptr;
    ui::TTimer* TimerUpgrade = nullptr;
    ui::TTimer* Timer_ReqID = nullptr;
    ui::TTimer* Timer_RxPower = nullptr;
    ui::TTimer* Timer_Ust = nullptr;
    ui::TTimer* Timer_Tres = nullptr;
    ui::TTimer* Timer_UstIK = nullptr;
    ui::TTimer* Timer_Alarm = nullptr;
    ui::TTimer* Timer1 = nullptr;

    // Event handlers, each bound to the events the definition names.
    virtual void FormCreate(ui::TObject*) {}
    // The close action comes by reference, so an override hands its decision back by assigning to
    // it; the empty body leaves the caller's value as it was.
    virtual void FormClose(ui::TObject*, ui::TCloseAction&) {}
    virtual void FormResize(ui::TObject*) {}
    virtual void FormPaint(ui::TObject*) {}
    virtual void sPanel3Click(ui::TObject*) {}
    virtual void shStateMouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int) {}
    virtual void lbStateClick(ui::TObject*) {}
    virtual void sbtSoundClick(ui::TObject*) {}
    virtual void sbtLangClick(ui::TObject*) {}
    virtual void sSpeedButton1Click(ui::TObject*) {}
    virtual void Image5Click(ui::TObject*) {}
    virtual void cbAddressCloseUp(ui::TObject*) {}
    virtual void cbChange2Execute(ui::TObject*) {}
    virtual void edRxPowerMouseMove(ui::TObject*, ui::TShiftState, int, int) {}
    virtual void edLetterMouseMove(ui::TObject*, ui::TShiftState, int, int) {}
    virtual void sPanel12Click(ui::TObject*) {}
    virtual void StatusBar1Click(ui::TObject*) {}
    virtual void edTresClick(ui::TObject*) {}
    virtual void edTresMouseMove(ui::TObject*, ui::TShiftState, int, int) {}
    virtual void btCloseSettingClick(ui::TObject*) {}
    virtual void btCloseSettingMouseEnter(ui::TObject*) {}
    virtual void btNextClick(ui::TObject*) {}
    virtual void btNextMouseEnter(ui::TObject*) {}
    virtual void cbSpeedCloseUp(ui::TObject*) {}
    virtual void cbSpeedChange(ui::TObject*) {}
    virtual void sPanel14Click(ui::TObject*) {}
    // As in the VCL, a change event is raised for text assigned by code as well as for typing, so
    // an override that rewrites the edit's text must expect to be entered again from within
    // itself.
    virtual void edAddrChange(ui::TObject*) {}
    // The typed character comes by reference and an override may replace it. In the VCL
    // convention, setting it to 0 drops the key before the edit takes it.
    virtual void edAddrKeyPress(ui::TObject*, char16_t&) {}
    virtual void btChangeAddrClick(ui::TObject*) {}
    virtual void btOkClick(ui::TObject*) {}
    virtual void btCancelClick(ui::TObject*) {}
    virtual void sButton1Click(ui::TObject*) {}
    virtual void sPanel15Click(ui::TObject*) {}
    virtual void cbLanguageChange(ui::TObject*) {}
    virtual void btBackClick(ui::TObject*) {}
    virtual void btNextStepClick(ui::TObject*) {}
    virtual void btContinueClick(ui::TObject*) {}
    virtual void btEndSettingClick(ui::TObject*) {}
    virtual void btContinue2Click(ui::TObject*) {}
    virtual void sbtRussianClick(ui::TObject*) {}
    virtual void sbtEnglishClick(ui::TObject*) {}
    virtual void sbtDeuutschClick(ui::TObject*) {}
    virtual void sbtFranceClick(ui::TObject*) {}
    virtual void sbtEspaniaClick(ui::TObject*) {}
    virtual void sbtPortugalClick(ui::TObject*) {}
    virtual void sbtChinaClick(ui::TObject*) {}
    virtual void sbtKoreanClick(ui::TObject*) {}
    virtual void StepPaintBox1Click(ui::TObject*) {}
    virtual void StepPaintBox1MouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int) {}
    virtual void btStepMinusClick(ui::TObject*) {}
    virtual void btStepPlusClick(ui::TObject*) {}
    virtual void Image4MouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int) {}
    virtual void edUstMouseMove(ui::TObject*, ui::TShiftState, int, int) {}
    virtual void cbStepAddressCloseUp(ui::TObject*) {}
    virtual void cbStepAddressChange(ui::TObject*) {}
    virtual void cbStepSpeedChange(ui::TObject*) {}
    virtual void edStepAddrChange(ui::TObject*) {}
    virtual void btStepChangeAddrClick(ui::TObject*) {}
    virtual void btStepOkClick(ui::TObject*) {}
    virtual void btStepCancelClick(ui::TObject*) {}
    virtual void edUstClick(ui::TObject*) {}
    virtual void tbTresholdChange(ui::TObject*) {}
    virtual void Image1Click(ui::TObject*) {}
    virtual void Image1MouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int) {}
    virtual void PaintBox1Click(ui::TObject*) {}
    virtual void PaintBox1MouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int) {}
    virtual void btPlusClick(ui::TObject*) {}
    virtual void btMinusClick(ui::TObject*) {}
    virtual void edValueMouseMove(ui::TObject*, ui::TShiftState, int, int) {}
    virtual void btSelectNextClick(ui::TObject*) {}
    virtual void btManualNextClick(ui::TObject*) {}
    virtual void ModeClickExecute(ui::TObject*) {}
    virtual void CloseAllExecute(ui::TObject*) {}
    virtual void ResetClickExecute(ui::TObject*) {}
    virtual void actOprosExecute(ui::TObject*) {}
    virtual void TimerSearchTimer(ui::TObject*) {}
    virtual void Timer4Timer(ui::TObject*) {}
    virtual void TimerUpgradeTimer(ui::TObject*) {}
    virtual void Timer_ReqIDTimer(ui::TObject*) {}
    virtual void Timer_RxPowerTimer(ui::TObject*) {}
    virtual void Timer_UstTimer(ui::TObject*) {}
    virtual void Timer_TresTimer(ui::TObject*) {}
    virtual void Timer_UstIKTimer(ui::TObject*) {}
    virtual void Timer_AlarmTimer(ui::TObject*) {}

private:
    // The building steps are private, so a derived form receives the finished tree and cannot run
    // a step twice, which would replace pointers that events and layout already rely on.
    void CreateTopBar();
    void CreateBottomBar();
    void CreateLeftColumn();
    void CreateRightColumn();
    void CreateWizardTextSide();
    void CreateLanguagePanel();
    void CreateWizardWorkSide();
    void CreateCentre();
    void CreateSearchChoice();
    void CreateManualConnection();
    void CreateComponents();
    // Belongs after the building steps, because it reaches the events through the control
    // pointers, and those are null until the controls exist. Binding through pointers to virtual
    // methods is what lets a base class connect events to overrides it does not know.
    void BindEvents();
};
