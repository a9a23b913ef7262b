#pragma once

#include <string>
#include <utility>

#include "platform/BillingStatus.h"

namespace crostic {

// What an operation without data of its own (connect, consume) gives on success.
struct NoBillingData {};

// The answer of a billing operation: a status, a message for the log and, on success, its data.
template <typename T>
struct BillingResult {
    BillingStatus status = BillingStatus::Failed;
    std::string message;
    T data{};

    bool Succeeded() const { return status == BillingStatus::Success; }

    static BillingResult Success(T value, std::string message = "") {
        return BillingResult{BillingStatus::Success, std::move(message), std::move(value)};
    }
    static BillingResult Failure(BillingStatus status, std::string message) {
        return BillingResult{status, std::move(message), T{}};
    }
};

}  // namespace crostic
