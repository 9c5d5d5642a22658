#pragma once
// The one base exception class of the program. Programming errors (such as an unknown
// averaging method) raise it with a fixed English message.
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) { }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};
