// Connection to the sensor line: the search choice, the automatic search port after port, the
// manual try of one port and number, and what both do after a find.
#include "app/frm_main.h"
#include "app/frm_master_setting.h"
#include "app/line_exchange.h"
#include "app/model_text.h"
#include "app/state_display.h"
#include "app/text_conversion.h"
#include "app/workflow_state.h"
#include "layout/arrange_main_form.h"
#include "link/bus_protocol.h"
#include "link/exchange_result.h"
#include "link/port_discovery.h"
#include "link/sensor_status.h"
#include "texts/text_variables.h"
#include "ui/application.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// Bus numbers run from 0 to 31. The search loop, the guards around AddressFound and the check of a
// typed number all take their limit from here.
constexpr int BusNumbers = 32;

// The setup question's title and buttons by language; other languages keep the dialog's own.
struct QuestionWords {
    std::int32_t Language;
    const char* Title;
    const char* Yes;
    const char* No;
};
constexpr std::array<QuestionWords, 5> QuestionWordTable{{
    {0, "Setup Wizard", "Yes", "No"},
    {1, "Мастер настройки", "Да", "Нет"},
    {2, "Setup Wizard", "Ja", "Nein"},
    {3, "Setup Wizard", "Oui", "Non"},
    {6, "Master nastaveni", "Ano", "Ne"},
}};

// The flag of sbtLang by language (index into FlagGlyphFiles); other languages keep the glyph.
struct FlagOfLanguage {
    std::int32_t Language;
    std::size_t Flag;
};
// Languages 0, 4, 5 and 6 share flag 1. Flag is used directly as an index, so a new row needs an
// entry in FlagGlyphFiles.
constexpr std::array<FlagOfLanguage, 8> FlagTable{{
    {0, 1},
    {4, 1},
    {5, 1},
    {6, 1},
    {1, 0},
    {2, 2},
    {3, 3},
    {7, 7},
}};

// Fills in the shared settings only; the port gets them with the caller's SetSettings, after the
// port's number and name are in. Needed before each search, because SwitchLineTo9600 leaves the
// 9600 baud index and the longer-term line timeout in the same settings.
void ProbeSettings() {
    Workflow.line.LineSettings.BaudIndex = SearchBaudIndex;
    Workflow.line.LineSettings.Parity = 0;
    Workflow.line.LineSettings.StopBits = 0;
    Workflow.line.LineSettings.TimeoutMs = SearchTimeoutMs;
}

// ProbeNumber takes the number to ask from Sensor, so this has to come before it.
void SetSensorAddress(std::uint16_t address) {
    SensorExchange([address](BREVTALVO1& sensor) { sensor.Address = address; });
}

} // namespace

// The automatic search runs from the timer's tick, not inside this click; the manual way only
// fills its panel, and btManualNextClick does the rest.
void TfrmMain::btSelectNextClick(ui::TObject*) {
    if (rbAuto->Checked()) {
        TimerSearch->SetEnabled(true);
    } else if (rbManual->Checked()) {
        std::vector<std::string> ports;
        ListSerialPorts(ports);
        // Emptied first, so that coming here again does not list the ports twice.
        cbCOM->Items().Clear();
        edNumber->SetText("0");
        for (const std::string& port : ports) {
            cbCOM->Items().Add(port);
        }
        pnManual->Show();
    }
    pnSelect->Hide();
}

// ExchangeOk means that the number asked has answered, not that a sensor was found: a model
// ModelText does not know also returns it, with nothing counted or listed. SensorFound is what
// tells of a find.
int TfrmMain::ProbeNumber(bool automatic) {
    std::array<std::uint8_t, 8> reply{};
    std::uint16_t address = 0;
    const int result = SensorExchange([&](BREVTALVO1& sensor) {
        address = sensor.Address;
        const int identified = sensor.Identify(sensor.Address, reply.data());
        // A sensor that answers late lands in the window of a number asked after it: only a reply
        // from the number asked finds that number.
        if (identified == ExchangeOk && sensor.AnsweredBy != static_cast<std::uint8_t>(sensor.Address)) {
            // Example: 5 is asked and the late reply of 4 arrives. AnsweredBy is 4, so the
            // exchange counts as failed and the sensor is not listed a second time under 5.
            return static_cast<int>(ExchangeFailed);
        }
        return identified;
    });
    if (result != ExchangeOk) {
        return result;
    }
    const std::string* model = ModelText(reply[IdentifyOutModel]);
    if (model == nullptr) {
        // The address is a 16-bit number and can lie past the found flags, so it is checked before
        // it serves as an index.
        if (address < BusNumbers) {
            Workflow.main.AddressFound[address] = 0;
        }
        return result;
    }
    ++Workflow.main.SensorCount;
    if (address < BusNumbers) {
        Workflow.main.AddressFound[address] = 1;
    }
    Workflow.main.SensorFound = true;
    const std::string item = "  " + std::to_string(address);
    cbAddress->Items().Add(item);
    cbAddress->SetItemIndex(0);
    cbStepAddress->Items().Add(item);
    cbStepAddress->SetItemIndex(0);
    StatusBar1->Panels()[0].SetText(*model);
    if (automatic) {
        texts::TxtFoundCount = texts::TxtFound;
        lbCountDevice->SetCaption(texts::TxtFoundCount + std::to_string(Workflow.main.SensorCount));
    }
    return result;
}

// The order matters: the broadcast goes out while the port still runs at the search speed, the one
// the sensors hear, and only then is the port closed and reopened at 9600 baud.
void TfrmMain::SwitchLineTo9600() {
    SensorExchange([](BREVTALVO1& sensor) { return BroadcastBaudIndex(sensor, LineBaudIndex); });
    // From here on the sensors need the close broadcast to be found again at the next start.
    Workflow.main.SensorsSwitched = true;
    Workflow.line.LinePort.Close();
    Workflow.line.LineSettings.BaudIndex = LineBaudIndex;
    Workflow.line.LineSettings.TimeoutMs = LineTimeoutMs;
    Workflow.line.LinePort.SetSettings(Workflow.line.LineSettings);
    Workflow.line.LinePort.Open();
}

// Asks all 32 numbers on one port after another. A find does not cut its port short, so every
// sensor on that line is listed, but it ends the search: later ports are not opened. An end
// request leaves without switching the line if it is seen before the switch.
void TfrmMain::TimerSearchTimer(ui::TObject*) {
    std::vector<std::string> ports;
    ListSerialPorts(ports);
    Workflow.main.SensorFound = false;
    // Off before the long loop, so that a further tick does not begin the search again.
    TimerSearch->SetEnabled(false);

    lbCountDevice->Show();
    lbSearch->Show();
    pbSearch->Show();
    lbSearch->SetCaption(texts::TxtSearching);
    CentreSearchLabel(*this);
    pbSearch->SetPosition(0);
    Repaint();

    // Every listed port, however many the machine has.
    std::vector<std::int32_t> portNumbers;
    for (const std::string& port : ports) {
        // The number follows a three-character prefix: "COM12" gives 12.
        portNumbers.push_back(StrToInt(DeleteFirst(port, 3)));
    }
    ProbeSettings();
    cbAddress->Items().Clear();
    cbStepAddress->Items().Clear();

    // Whole-number division, with no ports handled apart to avoid dividing by zero. Example: a Max
    // of 1000 and two ports give 1000 / 2 / 32 = 15 a number, so 64 numbers end at 960. A Max
    // below 32 times the number of ports gives a step of 0.
    const int step = ports.empty() ? 0 : pbSearch->Max() / static_cast<int>(ports.size()) / BusNumbers;
    // An end request is looked at between two identifies: the whole search can take minutes.
    const auto ended = [] { return ui::Application.Terminated(); };
    for (const std::int32_t portNumber : portNumbers) {
        if (ended()) {
            break;
        }
        Workflow.line.LineSettings.PortNumber = portNumber;
        StatusBar1->Panels()[1].SetText("COM " + std::to_string(portNumber));
        ComPortPath(portNumber, Workflow.line.LineSettings.PortName);
        Workflow.line.LinePort.SetSettings(Workflow.line.LineSettings);
        Workflow.line.LinePort.Open();
        for (int address = 0; address < BusNumbers && !ended(); ++address) {
            SetSensorAddress(static_cast<std::uint16_t>(address));
            pbSearch->SetPosition(pbSearch->Position() + step);
            Repaint();
            if (ProbeNumber(true) != ExchangeOk) {
                cZone1->SetProgress(0);
                cZone1->SetForeColor(ColourGrey);
            }
        }
        // Looked at before SensorFound, so an end request wins over a find made on this port.
        if (ended()) {
            // Nothing switched yet: the sensors are where the next start looks for them.
            Workflow.line.LinePort.Close();
            break;
        }
        if (Workflow.main.SensorFound) {
            // The switch comes before the status read, which then runs at the new speed. The port
            // stays open for the work that follows.
            SwitchLineTo9600();
            cbChange2->Execute();
            break;
        }
        // Nothing found here: the one LinePort is released before it is opened for the next port.
        Workflow.line.LinePort.Close();
    }
    if (ended()) {
        return; // the result would be shown to nobody
    }

    pbSearch->Hide();
    lbCountDevice->Hide();
    cbAddress->SetEnabled(Workflow.main.SensorCount > 1);
    SetSensorCountHint();
    if (Workflow.main.SensorFound) {
        // Returns only when the setup question is closed, so FinishWindow runs after the answer.
        AnnounceFind(true);
    } else {
        texts::TxtSearchResult = texts::TxtNoSensors;
        lbSearch->SetCaption(texts::TxtSearchResult);
        CentreSearchLabel(*this);
    }
    FinishWindow();
}

void TfrmMain::btManualNextClick(ui::TObject*) {
    Workflow.line.LineSettings.PortNumber = StrToInt(DeleteFirst(cbCOM->Text(), 3));
    ProbeSettings();
    ComPortPath(Workflow.line.LineSettings.PortNumber, Workflow.line.LineSettings.PortName);
    const std::int32_t number = StrToInt(edNumber->Text());
    // The cast can change a number out of range, -1 becoming 65535, but such a number is never
    // asked: the range check below works on the uncast value and skips ProbeNumber.
    SetSensorAddress(static_cast<std::uint16_t>(number));
    cbAddress->Items().Clear();
    Workflow.line.LinePort.SetSettings(Workflow.line.LineSettings);
    Workflow.line.LinePort.Open();

    // Only the bus numbers have a found flag; any other number has no sensor to look for.
    const bool busNumber = number >= 0 && number < BusNumbers;
    if (!busNumber || ProbeNumber(false) != ExchangeOk) {
        lbNotFound->Show();
    }

    if (Workflow.main.SensorFound) {
        SwitchLineTo9600();
        actOpros->Execute();
    } else {
        Workflow.line.LinePort.Close();
    }
    cbAddress->SetEnabled(Workflow.main.SensorCount > 1);
    SetSensorCountHint();
    if (Workflow.main.SensorFound) {
        AnnounceFind(false);
    }
    FinishWindow();
}

void TfrmMain::AnnounceFind(bool automatic) {
    if (automatic) {
        lbSearch->SetCaption(texts::TxtSensorFound);
        CentreSearchLabel(*this);
    }
    // Started before ShowModal, which holds this method until the dialog closes; the keep-alive
    // has to run while the question is open.
    Timer_ReqID->SetEnabled(true);
    auto* dialog = ui::NewForm<TfrmMasterSetting>(&ui::Application);
    frmMasterSetting = dialog;
    for (const QuestionWords& words : QuestionWordTable) {
        if (words.Language == Workflow.main.Language) {
            dialog->SetCaption(words.Title);
            dialog->sButton1->SetCaption(words.Yes);
            dialog->sButton2->SetCaption(words.No);
        }
    }
    if (!automatic) {
        pnManual->Hide();
    }
    dialog->ShowModal(); // the dialog frees itself when it closes
}

void TfrmMain::FinishWindow() {
    for (ui::TPaintBox* box : {PaintBox1, StepPaintBox1}) {
        ui::TPen& pen = box->Canvas().Pen();
        pen.SetColor(0xFF00FF);
        pen.SetWidth(3);
        pen.SetStyle(ui::psDot);
    }
    sbtSound->Glyph().LoadFromFile(Workflow.main.SoundOn ? SoundOnGlyphFile : SoundOffGlyphFile);
    for (const FlagOfLanguage& flag : FlagTable) {
        if (flag.Language == Workflow.main.Language) {
            sbtLang->Glyph().LoadFromFile(FlagGlyphFiles[flag.Flag]);
        }
    }
    // One small dimension is enough: 1280 by 600 is maximized, 1366 by 768 gets the border buttons
    // instead.
    if (ui::Screen.Width() <= 1024 || ui::Screen.Height() <= 600) {
        SetWindowState(ui::wsMaximized);
    } else {
        SetBorderIcons({ui::biSystemMenu, ui::biMinimize, ui::biMaximize});
    }
    layout::ArrangeMainForm(*this, Workflow.main.Language);
    SetSensorCountHint();
    DefocusControl(cbAddress, false);
    DefocusControl(cbStepAddress, false);
}
