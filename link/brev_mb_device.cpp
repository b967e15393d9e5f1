#include "link/brev_mb_device.h"

#include "link/bus_protocol.h"
#include "link/crc8.h"
#include "link/exchange_result.h"

#include <algorithm>
#include <array>

BREVMBDevice::BREVMBDevice(std::uint16_t address, BREVWin32BasePort& port) : Port(port), Address(address) {}

BREVMBDevice::~BREVMBDevice() = default;

// The frame carries the low byte of the address argument; the Address member is not consulted.
int BREVMBDevice::Identify(std::uint16_t address, std::uint8_t* out) {
    std::array<std::uint8_t, IdentifyFrameLength> frame{static_cast<std::uint8_t>(address), FunctionIdentify,
                                                        0};
    return Exchange(frame.data(), IdentifyFrameLength, ReplyIdentify, out);
}

int BREVMBDevice::RequestRegister(std::uint16_t address, std::uint8_t reg, std::uint8_t data,
                                  std::uint8_t subCommand, std::uint8_t* out) {
    std::array<std::uint8_t, RequestFrameLength> frame{
        static_cast<std::uint8_t>(address), FunctionRegisterRequest, reg, data, subCommand, 0, 0, 0};
    return Exchange(frame.data(), RequestFrameLength, ReplyRegisterRequest, out);
}

int BREVMBDevice::WriteParameter(std::uint16_t address, std::uint8_t parameter, std::uint8_t value,
                                 std::uint8_t* out) {
    std::array<std::uint8_t, RequestFrameLength> frame{
        static_cast<std::uint8_t>(address), FunctionParameterWrite, parameter, value, 0, 0, 0, 0};
    return Exchange(frame.data(), RequestFrameLength, ReplyParameterWrite, out);
}

int BREVMBDevice::Exchange(std::uint8_t* frame, std::uint32_t length, std::uint8_t replyCode,
                           std::uint8_t* out) {
    frame[length - 1] = Crc8(frame, length - 1);
    std::uint32_t count = length;
    if (Port.Write(frame, count) != ExchangeOk) {
        return ExchangeFailed;
    }
    std::array<std::uint8_t, ReplyLength> reply{};
    count = ReplyLength;
    if (Port.Read(reply.data(), count) != ExchangeOk) {
        return ExchangeFailed;
    }
    if (Crc8(reply.data(), ReplyLength - 1) != reply[ReplyLength - 1]) {
        return ExchangeBadCrc;
    }
    // Byte 0 is whichever sensor answered; it is not compared with the address asked.
    if (reply[1] != replyCode) {
        return ExchangeWrongCode;
    }
    AnsweredBy = reply[0];
    std::copy(reply.begin() + 2, reply.end(), out);
    return ExchangeOk;
}
