// Tooling: how well the installed faces stand in for the design faces, and which captions of the
// text tables do not fit their controls.
//
//   orvale-text-fit            the faces in use: captions cut per language, and the list
//   orvale-text-fit --faces    the candidate faces against the design's own label sizes
//
// The labels that size themselves to their text hold, in the window definitions, the sizes the
// design faces gave them: the face comparison measures those captions with each candidate and
// reports the mean difference of widths and of heights. The fit check writes each language's
// texts into the main window (and the setup question), measures every caption in its control at
// its design size with the real Qt measurer, and counts those that do not fit: a fixed-size label
// whose text needs more height or width than it has, a label that sizes itself wider or higher
// than its parent, a button, radio button or status panel whose text is wider than its room.
#include "forms/frm_main_design.h"
#include "forms/frm_master_setting_design.h"
#include "forms/frm_new_addr_design.h"
#include "texts/text_blocks.h"
#include "texts/text_target.h"
#include "texts/text_variables.h"
#include "texts/translate_main_form.h"
#include "ui/controls.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_conversions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

QSize Measure(const QFont& font, const std::string& text, int wrapWidth) {
    const QFontMetrics metrics(font);
    const QString lines = ui_qt::ToDisplayLines(text);
    if (lines.isEmpty())
        return {0, metrics.height()};
    const int flags = wrapWidth > 0 ? int(Qt::TextWordWrap) : 0;
    const QRect box(0, 0, wrapWidth > 0 ? wrapWidth : 1 << 20, 1 << 20);
    return metrics.boundingRect(box, flags | Qt::AlignLeft | Qt::AlignTop, lines).size();
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<ui::TComponent*> Components(ui::TComponent& owner) {
    std::vector<ui::TComponent*> all;
    for (int i = 0; i < owner.ComponentCount(); ++i)
        all.push_back(owner.Components(i));
    return all;
}

// --- faces ---

struct Reference {
    std::string Name;
    ui::TFont Font;
    std::string Text;
    int Width;
    int Height;
};

// The self-sizing labels of the three windows as the definitions hold them (before any measure).
std::vector<Reference> DesignReferences() {
    std::vector<Reference> refs;
    std::vector<std::unique_ptr<ui::TCustomForm>> forms;
    forms.emplace_back(new TfrmMainDesign(nullptr));
    forms.emplace_back(new TfrmMasterSettingDesign(nullptr));
    forms.emplace_back(new TfrmNewAddrDesign(nullptr));
    for (auto& form : forms) {
        for (ui::TComponent* c : Components(*form)) {
            auto* label = dynamic_cast<ui::TLabel*>(c);
            if (!label || !label->AutoSize() || label->WordWrap())
                continue;
            // An empty caption measures as one blank.
            const std::string text = label->Caption().empty() ? " " : label->Caption();
            refs.push_back({label->Name(), label->Font(), text, label->Width(), label->Height()});
        }
    }
    return refs;
}

int CompareFaces() {
    const std::vector<Reference> refs = DesignReferences();
    constexpr auto full = QFont::PreferFullHinting;
    constexpr auto vertical = QFont::PreferVerticalHinting;
    const std::map<std::string, std::vector<ui_qt::FaceChoice>> candidates = {
        {"tahoma",
         {{"Tahoma", 100, vertical},
          {"Tahoma", 98, vertical},
          {"Tahoma", 100, full},
          {"DejaVu Sans Condensed", 100, full},
          {"DejaVu Sans", 82, full},
          {"Liberation Sans Narrow", 100, full},
          {"Liberation Sans", 100, vertical}}},
        {"verdana",
         {{"DejaVu Sans", 100, full},
          {"DejaVu Sans", 100, vertical},
          {"DejaVu Sans Condensed", 100, full},
          {"Tahoma", 110, vertical},
          {"Liberation Sans", 100, vertical}}},
    };
    for (const auto& [design, faces] : candidates) {
        int count = 0;
        for (const Reference& r : refs)
            count += Lower(r.Font.Name()) == design;
        std::printf("%s: %d labels of the design\n", design.c_str(), count);
        std::printf("  %-36s %12s %12s %12s\n", "candidate", "width diff", "height diff", "width ratio");
        for (const ui_qt::FaceChoice& face : faces) {
            double dw = 0, dh = 0, ratio = 0;
            for (const Reference& r : refs) {
                if (Lower(r.Font.Name()) != design)
                    continue;
                const QSize size = Measure(ui_qt::ToQFont(r.Font, face), r.Text, 0);
                dw += std::abs(size.width() - r.Width);
                dh += std::abs(size.height() - r.Height);
                ratio += double(size.width()) / std::max(1, r.Width);
                if (std::getenv("ORVALE_TEXT_FIT_VERBOSE"))
                    std::printf("    %-16s %-24s %4d x %-3d measured %4d x %-3d\n", r.Name.c_str(),
                                face.Family, r.Width, r.Height, size.width(), size.height());
            }
            std::printf("  %-22s %3d %% %-8s %9.2f px %9.2f px %12.3f\n", face.Family, face.Stretch,
                        face.Hinting == full ? "hinted" : "vertical", dw / count, dh / count, ratio / count);
        }
    }
    return 0;
}

// --- fit ---

struct Shown {
    const char* Control;
    std::string* Variable;
};

// Texts of the table that the program shows in a control of its own, in the control's design font.
// (The wizard's title and the status text take fonts by language and state at run time; they are
// left out.)
const Shown ShownVariables[] = {
    {"lbAddress2", &texts::TxtChooseSensor}, {"lbAddress2", &texts::TxtOneSensor},
    {"lbSearch", &texts::TxtSearching},      {"lbSearch", &texts::TxtNoSensors},
    {"lbSearch", &texts::TxtSensorFound},    {"lbHint", &texts::TxtHintChooseSensor},
    {"lbHint", &texts::TxtHintSetNumber},    {"lbHint", &texts::TxtHintSupply},
    {"lbHint", &texts::TxtHintLetter},       {"lbHint", &texts::TxtHintSpeed},
    {"lbHint", &texts::TxtHintAdjustIR},     {"lbHint", &texts::TxtHintMWThreshold},
    {"lbHint", &texts::TxtHintAdjust},       {"lbMasterSetting", &texts::TxtRunWizard},
};

struct Cut {
    std::string Control;
    std::string Text;
    std::string Why;
    bool Tight;
};

std::string Shorten(const std::string& text) {
    std::string s;
    for (char c : text)
        s += (c == '\r' || c == '\n') ? '|' : c;
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// A text that needs one pixel more than its box loses no visible part of a glyph (Qt's line boxes
// are a fraction of a pixel higher than the design's whole-pixel lines): such a caption is tight,
// not cut.
constexpr int Tolerance = 1;

// Why the text does not fit the control at its design size, or empty; tight says the text misses
// by no more than the tolerance.
std::string Misfit(ui::TControl& control, const std::string& text, bool& tight) {
    tight = false;
    int over = 0; // the most pixels the text needs beyond its room
    char why[160] = {};
    const QFont font = ui_qt::ToQFont(control.Font());
    const int w = control.Width(), h = control.Height();
    if (auto* label = dynamic_cast<ui::TLabel*>(&control)) {
        const std::string shown = ui::LabelDisplayText(text, label->ShowAccelChar());
        if (!label->AutoSize()) {
            const QSize need = Measure(font, shown, label->WordWrap() ? w : 0);
            over = std::max(need.width() - w, need.height() - h);
            std::snprintf(why, sizeof why, "needs %d x %d in %d x %d", need.width(), need.height(), w, h);
        } else {
            const QSize need = Measure(font, shown.empty() ? " " : shown, label->WordWrap() ? w : 0);
            const ui::TWinControl* parent = control.Parent();
            const int pw = parent->ClientWidth(), ph = parent->ClientHeight();
            over = std::max(need.width() - pw, need.height() - ph);
            std::snprintf(why, sizeof why, "sizes to %d x %d in a parent of %d x %d", need.width(),
                          need.height(), pw, ph);
        }
    } else if (dynamic_cast<ui::TsRadioButton*>(&control)) {
        const QStyle* style = QApplication::style();
        const int mark = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                         style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        const int need = mark + QFontMetrics(font).horizontalAdvance(ui_qt::ToDisplayLines(text));
        over = need - w;
        std::snprintf(why, sizeof why, "needs %d wide with its mark in %d", need, w);
    } else if (dynamic_cast<ui::TsButton*>(&control)) {
        const QString caption = ui_qt::ToDisplayLines(ui::LabelDisplayText(text, true));
        const int need = QFontMetrics(font).horizontalAdvance(caption) + 8;
        over = need - w;
        std::snprintf(why, sizeof why, "needs %d wide in %d", need, w);
    }
    if (over <= 0)
        return {};
    tight = over <= Tolerance;
    return why;
}

std::vector<Cut> CutCaptions(int language) {
    texts::ClearTextVariables();
    std::unique_ptr<TfrmMainDesign> form(ui::NewForm<TfrmMainDesign>(nullptr));
    std::unique_ptr<TfrmMasterSettingDesign> question(ui::NewForm<TfrmMasterSettingDesign>(nullptr));
    texts::TranslateMainForm(*form, language);

    // The controls the block writes the captions of: a row targets the control whose caption it reads.
    std::set<ui::TControl*> written;
    std::vector<ui::TControl*> controls;
    for (ui::TComponent* c : Components(*form))
        if (auto* control = dynamic_cast<ui::TControl*>(c))
            controls.push_back(control);
    for (std::span<const texts::TextRow> rows : texts::TextBlockFor(language)) {
        for (const texts::TextRow& row : rows) {
            const std::string text = row.Target->Read(*form);
            for (ui::TControl* control : controls) {
                if (control->Caption() != text)
                    continue;
                const std::string saved = control->Caption();
                control->SetCaption("\x01");
                const bool targets = row.Target->Read(*form) == "\x01";
                control->SetCaption(saved);
                if (targets)
                    written.insert(control);
            }
        }
    }

    std::vector<Cut> cuts;
    for (ui::TControl* control : controls) {
        if (!written.count(control))
            continue;
        bool tight = false;
        if (std::string why = Misfit(*control, control->Caption(), tight); !why.empty())
            cuts.push_back({control->Name(), control->Caption(), why, tight});
    }
    for (const Shown& shown : ShownVariables) {
        ui::TComponent* c = form->FindComponent(shown.Control);
        if (!c)
            c = question->FindComponent(shown.Control);
        auto* control = dynamic_cast<ui::TControl*>(c);
        if (!control || shown.Variable->empty())
            continue;
        bool tight = false;
        if (std::string why = Misfit(*control, *shown.Variable, tight); !why.empty())
            cuts.push_back({control->Name(), *shown.Variable, why, tight});
    }
    // Status panel 3 holds the version notice.
    const int room = form->StatusBar1->Panels()[3].Width() - 2 - 8;
    const QFont barFont = ui_qt::ToQFont(form->StatusBar1->Font());
    for (const std::string* notice : {&texts::TxtLatestVersion, &texts::TxtNewVersion}) {
        const int need = QFontMetrics(barFont).horizontalAdvance(ui_qt::ToDisplayLines(*notice));
        if (need > room)
            cuts.push_back({"StatusBar1 panel 3", *notice,
                            "needs " + std::to_string(need) + " wide in " + std::to_string(room),
                            need - room <= Tolerance});
    }
    return cuts;
}

int CountCuts() {
    const std::pair<int, const char*> languages[] = {
        {0, "English"}, {1, "default (1)"}, {2, "German"}, {3, "French"}, {7, "Korean"}};
    std::vector<std::pair<std::string, std::vector<Cut>>> all;
    for (const auto& [language, name] : languages)
        all.emplace_back(name, CutCaptions(language));
    auto count = [](const std::vector<Cut>& cuts, bool tight) {
        return std::count_if(cuts.begin(), cuts.end(), [tight](const Cut& c) { return c.Tight == tight; });
    };
    for (const auto& [name, cuts] : all) {
        std::printf("%s: %td cut, %td tight\n", name.c_str(), count(cuts, false), count(cuts, true));
        for (const Cut& cut : cuts)
            std::printf("  %-5s %-18s %-60s %s\n", cut.Tight ? "tight" : "cut", cut.Control.c_str(),
                        Shorten(cut.Text).c_str(), cut.Why.c_str());
    }
    std::printf("cut captions:");
    for (const auto& [name, cuts] : all)
        std::printf(" %s %td;", name.c_str(), count(cuts, false));
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui_qt::QtFrontEnd frontEnd;
    if (argc > 1 && std::strcmp(argv[1], "--faces") == 0)
        return CompareFaces();
    return CountCuts();
}
