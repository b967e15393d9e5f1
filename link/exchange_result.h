#pragma once

// Results of the port operations and the bus requests; callers test for zero and non-zero only.
enum ExchangeResult : int {
    ExchangeOk = 0,
    ExchangeFailed = -1,    // port closed, write or read failed, reply short or missing
    ExchangeBadCrc = -2,    // the reply's CRC-8 is wrong
    ExchangeWrongCode = -3, // good CRC, but not the reply code of the request
};
