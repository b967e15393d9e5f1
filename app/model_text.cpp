/*
 * Classifies the code with ModelOfCode and returns the address of the shared text variable itself,
 * so callers get no copy to own.
 */
#include "app/model_text.h"

#include "link/sensor_status.h"
#include "texts/text_variables.h"

const std::string* ModelText(std::uint8_t modelCode) {
    switch (ModelOfCode(modelCode)) {
    case SensorModel::Model50:
        return &texts::TxtModel50;
    case SensorModel::Model100:
        return &texts::TxtModel100;
    case SensorModel::Model200:
        return &texts::TxtModel200;
    case SensorModel::None:
        break;
    }
    return nullptr;
}
