/*
 * Holds the Korean texts of the main window as a constant table; nothing runs here. Each row pairs
 * a target, which is a read and a write function, with either a literal or another target to copy
 * from. TranslateMainForm picks this block for language 7 and writes its rows from top to bottom.
 * A copy reads its source live at that moment, so the hint of lbLetter must follow that of
 * sPanel8, or it would pick up the previous language's hint. TxtIRObstacle, for example, has no
 * row and stays as it was.
 */
#include "texts/text_blocks.h"

#include "texts/text_target.h"
#include "texts/text_variables.h"

namespace texts {
namespace {

using Form = TfrmMainDesign;

// A partial block: the targets it leaves out keep the texts of the language before.
constexpr TextRow KoreanRows[] = {
    {FormCaption, "Config Orvale Sensor v1.16"},
    {Caption<&Form::sLabel1>, "센서 정보"},
    {Caption<&Form::lbAddress>, "센서 고유 번호"},
    {Caption<&Form::lbAddress2>, "라인에 센서의 원하는 번호를\t    \t 선택한다"},
    {Caption<&Form::lbRxPower>, "  수신부 전원을 \r\n"
                                "공급한다 (V DC)"},
    {Caption<&Form::lbRxPower2>, "전원공급 범위 9VDC~30VDC"},
    {Caption<&Form::lbLetter>, "Letter"},
    {Caption<&Form::lbLetter2>, "        수신부 설치된 문자 들의 숫자는                          발신부에 "
                                "설치된 문자와                                      동일하여야한다"},
    {Caption<&Form::sLabel7>, "센서 세야팅 판넬"},
    {Caption<&Form::lbUst>, "수신부 입력신호레벨"},
    {Caption<&Form::lbTres>, "알람 임계 값"},
    {Caption<&Form::lbSpeed>, "감지구역 속도해결"},
    {Caption<&Form::lbSpeed2>, "0- 고속 (10m/s 까지)\r\n"
                               "1- 평균속도 (4m/s 까지)\r\n"
                               "2- 느린속도 (1m/s 까지)"},
    {Caption<&Form::lbWaitTres>, "Changing the threshold..."},
    {Caption<&Form::lbCountDevice>, "Found : 0"},
    {Caption<&Form::sLabel3>, "센서 세팅"},
    {Caption<&Form::sLabel2>,
     "     수신부 출력 신호의 최대          임계값 설정과센서의 알람                    임계 값 설정"},
    {Caption<&Form::sButton1>, "설정 로그인"},
    {Caption<&Form::btNext>, "세팅을 계속한다"},
    {Caption<&Form::btCloseSetting>, "세팅 로그아웃"},
    {Caption<&Form::btChangeAddr>, "숫자 변경"},
    {Caption<&Form::lbAddr>, "고유 숫자 변경"},
    {Caption<&Form::btOk>, "Confirm"},
    {Caption<&Form::btCancel>, "Cancel"},
    {Caption<&Form::btStepCancel>, "Cancel"},
    {Caption<&Form::lbLanguage>, "프로그램의 첫실행입니다언어를 선택하시오"},
    {Hint<&Form::sPanel8>, "주파수 문자 변경전 수신부와 발신부의전원공급 해체"},
    {Hint<&Form::lbLetter>, CopyOf{&Hint<&Form::sPanel8>}},
    {Hint<&Form::lbLetter2>, CopyOf{&Hint<&Form::sPanel8>}},
    {Hint<&Form::edLetter>, CopyOf{&Hint<&Form::sPanel8>}},
    {Hint<&Form::sPanel10>, "감지구역을 지남으로써 임계값을 설정한다"},
    {Hint<&Form::lbTres>, CopyOf{&Hint<&Form::sPanel10>}},
    {Hint<&Form::lbTres2>, CopyOf{&Hint<&Form::sPanel10>}},
    {Hint<&Form::edTres>, CopyOf{&Hint<&Form::sPanel10>}},
    {Hint<&Form::cbAddress>, "Click to change the sensor"},
    {Hint<&Form::cbSpeed>, "Click to change the speed overcome"},
    {Variable<&TxtCommError>, "Communication error"},
    {Variable<&TxtNorm>, "Normal"},
    {Variable<&TxtNoiseNormal>, "OK"},
    {Variable<&TxtAlarm>, "Alarm"},
    {Variable<&TxtFound>, "Found : "},
    {Variable<&TxtSensorFound>, "센서 발견"},
    {Variable<&TxtNoSensors>, "연결된 센서가 없음. 수신부 공급전원을 확인하시오."},
    {Variable<&TxtExchange>, "Data exchange..."},
    {Variable<&TxtNoiseNormal2>, "노이즈 정상"},
    {Variable<&TxtBigNoise>, "다량의 노이즈!  음원인을 찾으시오"},
    {Variable<&TxtAlarmAlarm>, "Alarm! Alarm!"},
    {Variable<&TxtAlignMax>, "최대값을 얻기위해 수신부와 발신부를 조절한다"},
    {Variable<&TxtMWTooHigh>,
     "위험지역에서 신호 레벨! 신호 절벨을 상승시키기위해 수신부와 발신부를 조절한다"},
    {Variable<&TxtNoSignal>, "신호가 없음!신호 레벨을 상승시키기위해 수신부와 발신부를 조절하시오"},
    {Variable<&TxtPoorSignal>, "신호 레벨이 허용된 것 보다 크다! 발신부를 회전시킨다"},
    {Variable<&TxtThresholdRange>,
     "Set the threshold by clicking on the desired level in the column.Allowable threshold from 1 to 2,5"},
    {Variable<&TxtLowThreshold>,
     "Low threshold value. Set the threshold by clicking on the desired level in the column"},
    {Variable<&TxtPoorIR>,
     "신호 레벨이 가능한 레벨보다 낮음! 신호 레벨을 상승시키기위해 수신부와 발신부를 조절한다"},
    {Variable<&TxtNoTransmitter>, "발신부 연결없음! 발신부 전원과 문자를 확인하시오"},
    {Variable<&TxtSignalsDanger>, "위험지역에서 신호 레벨! 발신부를 회전시킨다"},
    {Variable<&TxtSearching>, "연결된 센서 검색"},
    {Variable<&TxtAlignHint>, "최대값을 얻기위해 수신부와 발신부를                                 조절한다"},
    {Caption<&Form::lbUst2>, CopyOf{&Variable<&TxtAlignHint>}},
    {Variable<&TxtThresholdHint>,
     "         \"+\"와\"-\"버튼을 사용하거나,최적의                임계값을 설정하기위해 눈금을 누른다"},
    {Caption<&Form::lbTres2>, CopyOf{&Variable<&TxtThresholdHint>}},
    {Variable<&TxtBrand>, "Velmora"},
    {StatusPanelText<4>, CopyOf{&Variable<&TxtBrand>}},
    {Variable<&TxtLatestVersion>, "프로그램의 최신버젼이 설치됨"},
    {Variable<&TxtNewVersion>, "새 버전을 사용할 수 있습니다. 프로그램 업데이트를 클릭하세요."},
    {Variable<&TxtCurrentNumber>, "현재 센서 수"},
    {Caption<&Form::lbAddr2>, CopyOf{&Variable<&TxtCurrentNumber>}},
    {Variable<&TxtCurrentNumberIs>, "현재 센서 수"},
    {Variable<&TxtEnterNewNumber>, ". Introduce the new number"},
    {Variable<&TxtEmptyValue>, "무효한 값이 입력됨"},
};

// A block is a span of row tables, so even a single table needs this one-element array around it.
// A span stores just a pointer and a length, so both arrays must outlive the block, which their
// static storage ensures. The length comes from KoreanRows itself, so adding a row needs no count
// to be updated. A second table listed here would be written after KoreanRows, and its copies
// could read targets that KoreanRows filled.
constexpr std::span<const TextRow> KoreanParts[] = {KoreanRows};

} // namespace

// Stands outside the unnamed namespace because the language table in translate_main_form.cpp takes
// its address. A const object at namespace scope has internal linkage by default; the extern
// declaration in text_blocks.h gives this one external linkage. With constinit the compiler
// rejects an initializer that needs run-time work, so the block is ready before any dynamic
// initialization.
constinit const TextBlock KoreanBlock{KoreanParts};

} // namespace texts
