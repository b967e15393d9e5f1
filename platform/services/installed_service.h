#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace platform {

// One replaceable process-wide service (the sound player, the shell opener): a default made on
// first use, swapped by the front end or a test, read from any thread.
template <class Service, class Default> class InstalledService {
public:
    std::shared_ptr<Service> Get() {
        std::lock_guard lock(mutex);
        if (!current) {
            current = std::make_shared<Default>();
        }
        return current;
    }

    // nullptr brings back a new default; returns the service that was in place.
    std::shared_ptr<Service> Set(std::shared_ptr<Service> service) {
        if (!service) {
            service = std::make_shared<Default>();
        }
        std::lock_guard lock(mutex);
        if (!current) {
            current = std::make_shared<Default>();
        }
        return std::exchange(current, std::move(service));
    }

private:
    std::mutex mutex;
    std::shared_ptr<Service> current;
};

} // namespace platform
