// The language choice: the first-launch combo and the language panel under the flag button.
#include "app/frm_main.h"
#include "app/workflow_state.h"
#include "layout/arrange_main_form.h"
#include "texts/translate_main_form.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <optional>

namespace {

// The buttons of the language panel: the flag each loads into sbtLang (index into FlagGlyphFiles)
// and the number it stores; none keeps the number Language already has.
struct LanguageButton {
    ui::TsSpeedButton* TfrmMainDesign::*Button;
    std::size_t Flag;
    std::optional<std::int32_t> Language;
};
constexpr std::array<LanguageButton, 7> LanguageButtons{{
    {&TfrmMainDesign::sbtEnglish, 1, 0},
    {&TfrmMainDesign::sbtDeuutsch, 2, 2},
    {&TfrmMainDesign::sbtFrance, 3, 3},
    {&TfrmMainDesign::sbtEspania, 4, 0},
    {&TfrmMainDesign::sbtPortugal, 5, std::nullopt},
    {&TfrmMainDesign::sbtChina, 6, 0},
    {&TfrmMainDesign::sbtKorean, 7, 7},
}};

// The items of cbLanguage by index; no item (or any other index) keeps the number.
constexpr std::array<std::int32_t, 6> ComboLanguages{0, 2, 3, 0, 0, 0};

} // namespace

std::exception_ptr TfrmMain::StoreLanguage() {
    // The write replaces the file at once or not at all, so a failure keeps what it held.
    try {
        Workflow.main.SettingsIni->WriteInteger("General", "Language", Workflow.main.Language);
    } catch (const platform::IniFileError&) {
        return std::current_exception();
    }
    return nullptr;
}

void TfrmMain::PickLanguage(ui::TsSpeedButton* TfrmMainDesign::*button) {
    const auto row = std::find_if(LanguageButtons.begin(), LanguageButtons.end(),
                                  [button](const LanguageButton& b) { return b.Button == button; });
    // A flag that cannot be loaded stops the choice before anything else changes.
    sbtLang->Glyph().LoadFromFile(FlagGlyphFiles[row->Flag]);
    Workflow.main.Language = row->Language.value_or(Workflow.main.Language);
    CloseLanguagePanel();
    texts::TranslateMainForm(*this, Workflow.main.Language);
    const std::exception_ptr writeError = StoreLanguage();
    // A setting that could not be stored still holds for this run; the error box says so after
    // the window is complete.
    layout::ArrangeMainForm(*this, Workflow.main.Language);
    SetSensorCountHint();
    if (writeError) {
        std::rethrow_exception(writeError);
    }
}

void TfrmMain::CloseLanguagePanel() {
    if (!Workflow.main.LanguagePanelShown) {
        return;
    }
    Workflow.main.LanguagePanelShown = false;
    sPanel13->Hide();
}

void TfrmMain::sbtLangClick(ui::TObject*) {
    if (Workflow.main.LanguagePanelShown) {
        sPanel13->Hide();
        Workflow.main.LanguagePanelShown = false;
    } else {
        sPanel13->Show();
        Workflow.main.LanguagePanelShown = true;
    }
}

void TfrmMain::sbtEnglishClick(ui::TObject*) {
    PickLanguage(&TfrmMainDesign::sbtEnglish);
}

void TfrmMain::sbtDeuutschClick(ui::TObject*) {
    PickLanguage(&TfrmMainDesign::sbtDeuutsch);
}

void TfrmMain::sbtFranceClick(ui::TObject*) {
    PickLanguage(&TfrmMainDesign::sbtFrance);
}

void TfrmMain::sbtEspaniaClick(ui::TObject*) {
    PickLanguage(&TfrmMainDesign::sbtEspania);
}

void TfrmMain::sbtPortugalClick(ui::TObject*) {
    PickLanguage(&TfrmMainDesign::sbtPortugal);
}

void TfrmMain::sbtChinaClick(ui::TObject*) {
    PickLanguage(&TfrmMainDesign::sbtChina);
}

void TfrmMain::sbtKoreanClick(ui::TObject*) {
    PickLanguage(&TfrmMainDesign::sbtKorean);
}

void TfrmMain::cbLanguageChange(ui::TObject*) {
    lbLanguage->Hide();
    cbLanguage->Hide();
    const int index = cbLanguage->ItemIndex();
    if (index >= 0 && index < static_cast<int>(ComboLanguages.size())) {
        Workflow.main.Language = ComboLanguages[static_cast<std::size_t>(index)];
    }
    const std::exception_ptr writeError = StoreLanguage();
    // Without a stored setting the window must still lead on to the search; the next start asks
    // again.
    texts::TranslateMainForm(*this, Workflow.main.Language);
    layout::ArrangeMainForm(*this, Workflow.main.Language);
    SetSensorCountHint();
    pnSelect->Show();
    if (writeError) {
        std::rethrow_exception(writeError);
    }
}

void TfrmMain::shStateMouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int) {
    CloseLanguagePanel();
}

void TfrmMain::lbStateClick(ui::TObject*) {
    CloseLanguagePanel();
}

void TfrmMain::sPanel12Click(ui::TObject*) {
    CloseLanguagePanel();
}

void TfrmMain::sPanel14Click(ui::TObject*) {
    CloseLanguagePanel();
}

void TfrmMain::sPanel15Click(ui::TObject*) {
    CloseLanguagePanel();
}
