#include "platform/serial_device.h"

#include "platform/serial_system.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex openerMutex;
SerialOpener& InstalledOpener() {
    static SerialOpener opener;
    return opener;
}

} // namespace

std::unique_ptr<SerialDevice> OpenSerialDevice(const std::string& path) {
    SerialOpener opener;
    {
        std::lock_guard lock(openerMutex);
        opener = InstalledOpener();
    }
    // Called outside the lock: an opener may take its time or install another.
    if (opener) {
        return opener(path);
    }
    return OpenSystemSerialDevice(path);
}

SerialOpener SetSerialOpener(SerialOpener opener) {
    std::lock_guard lock(openerMutex);
    return std::exchange(InstalledOpener(), std::move(opener));
}

} // namespace platform
