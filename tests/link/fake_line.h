#pragma once

#include "platform/serial_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// What a scripted serial device saw and will answer; shared by the device and the test.
struct FakeLineState {
    platform::CommState State{9600, 7, 1, 1, false, false}; // the device's own settings
    platform::CommTimeouts Timeouts{};
    std::deque<Bytes> Replies; // each Read takes the next one (or nothing when empty)
    std::vector<Bytes> Written;
    std::vector<std::uint32_t> Purges;
    std::vector<std::string> OpenedPaths;
    int Reads = 0;
    int ClearErrors = 0;
    int Closes = 0;
    bool RefuseOpen = false;
    bool FailPurge = false;
    bool FailWrite = false;
    bool FailRead = false;                 // the device is gone: reads fail rather than time out
    std::uint32_t WriteLimit = 0xFFFFFFFF; // bytes a write takes at most
    bool DeviceOpen = false;
};

class FakeSerialDevice : public platform::SerialDevice {
public:
    explicit FakeSerialDevice(FakeLineState& line) : line(line) { line.DeviceOpen = true; }
    ~FakeSerialDevice() override {
        line.DeviceOpen = false;
        ++line.Closes;
    }
    bool GetState(platform::CommState& state) override {
        state = line.State;
        return true;
    }
    bool SetState(const platform::CommState& state) override {
        line.State = state;
        return true;
    }
    bool GetTimeouts(platform::CommTimeouts& timeouts) override {
        timeouts = line.Timeouts;
        return true;
    }
    bool SetTimeouts(const platform::CommTimeouts& timeouts) override {
        line.Timeouts = timeouts;
        return true;
    }
    bool Purge(std::uint32_t flags) override {
        line.Purges.push_back(flags);
        return !line.FailPurge;
    }
    void ClearError() override { ++line.ClearErrors; }
    bool Write(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t& done) override {
        done = line.FailWrite ? 0 : std::min(count, line.WriteLimit);
        line.Written.emplace_back(bytes, bytes + done);
        return !line.FailWrite;
    }
    bool Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& done) override {
        ++line.Reads;
        done = 0;
        if (line.FailRead) {
            return false;
        }
        if (!line.Replies.empty()) {
            const Bytes reply = line.Replies.front();
            line.Replies.pop_front();
            done = std::min<std::uint32_t>(count, static_cast<std::uint32_t>(reply.size()));
            std::copy_n(reply.begin(), done, buffer);
        }
        return true;
    }

private:
    FakeLineState& line;
};

// Installs the scripted device as the serial opener for the length of a test.
class FakeLine : public testing::Test {
protected:
    void SetUp() override {
        previous = platform::SetSerialOpener(
            [this](const std::string& path) -> std::unique_ptr<platform::SerialDevice> {
                line.OpenedPaths.push_back(path);
                if (line.RefuseOpen) {
                    return nullptr;
                }
                return std::make_unique<FakeSerialDevice>(line);
            });
    }
    void TearDown() override { platform::SetSerialOpener(previous); }

    FakeLineState line;
    platform::SerialOpener previous;
};
