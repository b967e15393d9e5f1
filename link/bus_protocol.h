#pragma once

#include <cstdint>

// Frames of the sensor bus. Every frame ends with the CRC-8 of the bytes before it.

inline constexpr std::uint8_t BroadcastAddress = 255;

inline constexpr std::uint8_t FunctionParameterWrite = 0x00;
inline constexpr std::uint8_t FunctionRegisterRequest = 0x02;
inline constexpr std::uint8_t FunctionIdentify = 0x05;

inline constexpr std::uint8_t ReplyParameterWrite = 0x40;
inline constexpr std::uint8_t ReplyRegisterRequest = 0x42;
inline constexpr std::uint8_t ReplyIdentify = 0x46;

inline constexpr std::uint32_t IdentifyFrameLength = 3;
inline constexpr std::uint32_t RequestFrameLength = 8; // register request and parameter write
inline constexpr std::uint32_t ReplyLength = 8;
inline constexpr std::uint32_t ReplyDataLength = 6; // reply bytes 2 to 7 handed to the caller

// The status register and its sub-commands.
inline constexpr std::uint8_t StatusRegister = 35;
enum StatusSubCommand : std::uint8_t {
    ReadStatus = 0,
    WriteConfig = 1,
    ReadIRLevel = 0x40,
    ReadMWLevel = 0x80,
};

// Parameters of the parameter write.
enum SensorParameter : std::uint8_t {
    ParamAddress = 0,
    ParamBaudIndex = 1,
};
