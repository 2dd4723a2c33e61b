#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

// A file operation that failed. The message is the reason alone ("Permission denied"); the
// caller, who knows which file it meant, puts the file's name before it.
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // The reason that the system error `code` (an errno value) gives.
    static EFileError FromErrno(int code) { return EFileError(std::generic_category().message(code)); }
};
