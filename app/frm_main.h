#pragma once

#include "app/line_keeper.h"
#include "app/state_display.h"
#include "forms/frm_main_design.h"

#include <cstdint>
#include <exception>
#include <optional>

// Where a number panel's raised prompt and edit stood when a change began, so that its end can put
// them back there (see number_change.h).
struct RaisedPlaces {
    std::optional<int> PromptTop;
    std::optional<int> NumberTop;
};

// The main window of the program.
class TfrmMain : public TfrmMainDesign {
public:
    explicit TfrmMain(ui::TComponent* owner);
    ~TfrmMain() override;

    // Life of the window.
    void FormCreate(ui::TObject* sender) override;
    void FormClose(ui::TObject* sender, ui::TCloseAction& action) override;
    void FormResize(ui::TObject* sender) override;

    // Connection.
    void btSelectNextClick(ui::TObject* sender) override;
    void TimerSearchTimer(ui::TObject* sender) override;
    void btManualNextClick(ui::TObject* sender) override;

    // Status read on selection.
    void actOprosExecute(ui::TObject* sender) override;
    void cbChange2Execute(ui::TObject* sender) override;
    void Timer4Timer(ui::TObject* sender) override;
    void sbtSoundClick(ui::TObject* sender) override;
    void cbSpeedChange(ui::TObject* sender) override;

    // Adjustment and threshold tools.
    void Timer_UstTimer(ui::TObject* sender) override;
    void Timer_TresTimer(ui::TObject* sender) override;
    void StepPaintBox1Click(ui::TObject* sender) override;
    void tbTresholdChange(ui::TObject* sender) override;
    void Image1Click(ui::TObject* sender) override;
    void StepPaintBox1MouseDown(ui::TObject* sender, ui::TMouseButton button, ui::TShiftState shift, int x,
                                int y) override;
    void Image4MouseDown(ui::TObject* sender, ui::TMouseButton button, ui::TShiftState shift, int x,
                         int y) override;
    void Image1MouseDown(ui::TObject* sender, ui::TMouseButton button, ui::TShiftState shift, int x,
                         int y) override;
    void PaintBox1MouseDown(ui::TObject* sender, ui::TMouseButton button, ui::TShiftState shift, int x,
                            int y) override;

    // Identify keep-alive.
    void Timer_ReqIDTimer(ui::TObject* sender) override;

    // Number change.
    void btChangeAddrClick(ui::TObject* sender) override;
    void btOkClick(ui::TObject* sender) override;
    void btCancelClick(ui::TObject* sender) override;
    void edAddrChange(ui::TObject* sender) override;
    void edAddrKeyPress(ui::TObject* sender, char16_t& key) override;

    // Setup wizard.
    void btNextStepClick(ui::TObject* sender) override;
    void btBackClick(ui::TObject* sender) override;
    void cbStepAddressCloseUp(ui::TObject* sender) override;
    void cbStepAddressChange(ui::TObject* sender) override;
    void btStepChangeAddrClick(ui::TObject* sender) override;
    void edStepAddrChange(ui::TObject* sender) override;
    void btStepOkClick(ui::TObject* sender) override;
    void btStepCancelClick(ui::TObject* sender) override;
    void Timer_RxPowerTimer(ui::TObject* sender) override;
    void cbStepSpeedChange(ui::TObject* sender) override;

    // Short setup sequence.
    void sButton1Click(ui::TObject* sender) override;
    void btContinueClick(ui::TObject* sender) override;
    void btContinue2Click(ui::TObject* sender) override;
    void btEndSettingClick(ui::TObject* sender) override;

    // Language choice.
    void sbtLangClick(ui::TObject* sender) override;
    void sbtEnglishClick(ui::TObject* sender) override;
    void sbtDeuutschClick(ui::TObject* sender) override;
    void sbtFranceClick(ui::TObject* sender) override;
    void sbtEspaniaClick(ui::TObject* sender) override;
    void sbtPortugalClick(ui::TObject* sender) override;
    void sbtChinaClick(ui::TObject* sender) override;
    void sbtKoreanClick(ui::TObject* sender) override;
    void cbLanguageChange(ui::TObject* sender) override;
    void shStateMouseDown(ui::TObject* sender, ui::TMouseButton button, ui::TShiftState shift, int x,
                          int y) override;
    void lbStateClick(ui::TObject* sender) override;
    void sPanel12Click(ui::TObject* sender) override;
    void sPanel14Click(ui::TObject* sender) override;
    void sPanel15Click(ui::TObject* sender) override;

    // Update notice, manual and web links, edit cosmetics.
    void StatusBar1Click(ui::TObject* sender) override;
    void TimerUpgradeTimer(ui::TObject* sender) override;
    void sSpeedButton1Click(ui::TObject* sender) override;
    void Image5Click(ui::TObject* sender) override;
    void FormPaint(ui::TObject* sender) override;
    void edRxPowerMouseMove(ui::TObject* sender, ui::TShiftState shift, int x, int y) override;
    void edUstMouseMove(ui::TObject* sender, ui::TShiftState shift, int x, int y) override;
    void edTresMouseMove(ui::TObject* sender, ui::TShiftState shift, int x, int y) override;
    void edLetterMouseMove(ui::TObject* sender, ui::TShiftState shift, int x, int y) override;
    void edValueMouseMove(ui::TObject* sender, ui::TShiftState shift, int x, int y) override;
    void cbAddressCloseUp(ui::TObject* sender) override;
    void cbSpeedCloseUp(ui::TObject* sender) override;

    // Where the wizard's renumbering found its prompt and edit when a change began.
    RaisedPlaces StepNumberPlaces;
    // Main thread only: what the polls and the tools' reads greyed, until a good one of either.
    std::optional<ChannelIndicators> GreyedChannels;

private:
    void FirstLaunchPrompt();
    void CheckVersion();
    // One identify of Sensor's address, counted when a sensor of the series answers from that
    // number; the exchange result. The automatic search also shows the count.
    int ProbeNumber(bool automatic);
    void SwitchLineTo9600();
    void SetSensorCountHint();
    void AnnounceFind(bool automatic);
    void FinishWindow();

    // Language choice.
    // Hides the language panel when it is open (the sound button and the entry to the settings
    // close it this way too).
    void CloseLanguagePanel();
    void PickLanguage(ui::TsSpeedButton* TfrmMainDesign::*button);
    // Language into Settings.ini; the write's error, if any.
    std::exception_ptr StoreLanguage();

    // Adjustment and threshold tools.
    // WriteConfig with the code, then the line on StepPaintBox1 for the threshold Sensor holds.
    void WriteThreshold(std::uint8_t code);
    // Whether a read of a timer tick failed; shows it, keeps the line in reach, and after a
    // failure restores what it greyed. Before the polling thread runs, the keep-alive (setup
    // question, wizard steps 1, 3 and 4) and the supply read of step 2 go through it too.
    bool ReadFailed(int result);
    // The adjustment tick's read: a failure also shows both levels as not known.
    bool LevelReadFailed(int result);
    // Main thread only: the line behind a run of failed reads of those screens.
    LineKeeper screenLine;

    // Update notice, manual and web links, edit cosmetics.
    void HandFocusToSupplyField(ui::TsComboBox* combo);
};

extern TfrmMain* frmMain;
