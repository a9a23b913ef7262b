#include "monetization/LocalStore.h"

#include <openssl/rand.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "monetization/CoinPack.h"
#include "monetization/PersianNumber.h"
#include "platform/BuildSettings.h"
#include "platform/CivilDays.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/Runtime.h"

namespace crostic {

namespace {

using Ordered = nlohmann::ordered_json;

template <typename T>
BillingResult<T> Failure(BillingStatus status, std::string message) {
    return BillingResult<T>::Failure(status, std::move(message));
}

// The purchase time the device's local clock says, in milliseconds.
int64_t NowMilliseconds() {
    const LocalDateTime now = Runtime::Instance().Services().localClock->Now();
    const int64_t days = CivilDays::FromDate(now.year, now.month, now.day);
    return ((days * 24 + now.hour) * 60 + now.minute) * 60000 + now.second * 1000;
}

std::string RandomToken() {
    unsigned char bytes[16] = {};
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return {};
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string token = "local.";
    for (unsigned char b : bytes) {
        token.push_back(HEX[b >> 4]);
        token.push_back(HEX[b & 15]);
    }
    return token;
}

}  // namespace

std::unique_ptr<LocalStore> LocalStore::FromSettings(const BuildSettings& settings,
                                                     const std::filesystem::path& dataDirectory,
                                                     const std::filesystem::path& signingKeyFile) {
    std::vector<Product> catalogue;
    for (const CoinPack& pack : CoinPack::FromSettings(settings)) {
        catalogue.push_back({pack.productId, u"بستهٔ " + PersianNumber(pack.coins) + u" سکه", pack.price});
    }
    const std::string failureName = settings.GetString(FAILURE_SETTING);
    std::optional<StoreTestFailure> failure = ParseStoreTestFailure(failureName);
    if (!failure) {
        Log::Error("LocalStore: no test failure is called {0}; nothing fails", failureName);
    } else if (*failure != StoreTestFailure::None) {
        Log::Warning("LocalStore: test failure {0}", failureName);
    }
    return std::make_unique<LocalStore>(dataDirectory / RECORDS_FILE,
                                        PurchaseSigner::FromPemFile(signingKeyFile), std::move(catalogue),
                                        failure.value_or(StoreTestFailure::None));
}

LocalStore::LocalStore(std::filesystem::path recordsFile, PurchaseSigner signer,
                       std::vector<Product> catalogue, StoreTestFailure failure)
    : recordsFile_(std::move(recordsFile)),
      signer_(std::move(signer)),
      catalogue_(std::move(catalogue)),
      failure_(failure),
      stop_([] { std::raise(SIGKILL); }) {
    Load();
}

void LocalStore::StartRoutine(Routine routine) {
    Runtime::Instance().Routines().Start(std::move(routine), this);
}

BillingTask<NoBillingData> LocalStore::Connect() {
    BillingTask<NoBillingData> answer;
    StartRoutine(AnswerConnect(answer));
    return answer;
}

Routine LocalStore::AnswerConnect(BillingTask<NoBillingData> answer) {
    co_await WaitSeconds(CONNECT_DELAY);
    if (failure_ == StoreTestFailure::Connect) {
        answer.Complete(
            Failure<NoBillingData>(BillingStatus::Failed, "the local store refuses to connect (test)"));
    } else {
        answer.Complete(BillingResult<NoBillingData>::Success({}, "connected to the local store"));
    }
}

BillingTask<SignedPurchase> LocalStore::Purchase(const std::string& productId, ProductType type,
                                                 const std::string& payload) {
    const Product* product = FindProduct(productId);
    if (type != ProductType::InApp || product == nullptr) {
        return BillingTask<SignedPurchase>::Completed(Failure<SignedPurchase>(
            BillingStatus::ItemUnavailable, "the local store sells no in-app product " + productId));
    }
    if (purchasing_) {
        return BillingTask<SignedPurchase>::Completed(
            Failure<SignedPurchase>(BillingStatus::Failed, "another purchase is in progress"));
    }
    BillingTask<SignedPurchase> answer;
    StartRoutine(RunPurchase(*product, payload, answer));
    return answer;
}

Routine LocalStore::RunPurchase(Product product, std::string payload, BillingTask<SignedPurchase> answer) {
    purchasing_ = true;
    if (failure_ == StoreTestFailure::Cancel || failure_ == StoreTestFailure::Purchase) {
        co_await WaitSeconds(ANSWER_DELAY);
        purchasing_ = false;
        answer.Complete(
            failure_ == StoreTestFailure::Cancel
                ? Failure<SignedPurchase>(BillingStatus::Cancelled, "the player cancelled (test)")
                : Failure<SignedPurchase>(BillingStatus::Failed, "the payment was refused (test)"));
        co_return;
    }
    sheet_.Show(product.title, product.price);
    co_await WaitUntil(
        [this] { return sheet_.GetChoice() != StoreSheet::Choice::Waiting || !sheet_.IsShown(); });
    if (sheet_.GetChoice() != StoreSheet::Choice::Pay) {
        sheet_.Hide();
        purchasing_ = false;
        answer.Complete(
            Failure<SignedPurchase>(BillingStatus::Cancelled, "the player cancelled the purchase"));
        co_return;
    }
    sheet_.ShowPaying();
    co_await WaitSeconds(PAYMENT_DELAY);
    Entry entry = MakePurchase(product, payload);
    if (entry.purchase.dataSignature.empty() || entry.purchaseToken.empty()) {
        sheet_.Hide();
        purchasing_ = false;
        answer.Complete(
            Failure<SignedPurchase>(BillingStatus::Failed, "the local store cannot sign purchases"));
        co_return;
    }
    entries_.push_back(entry);
    ++nextOrder_;
    if (!Save()) {
        entries_.pop_back();
        sheet_.Hide();
        purchasing_ = false;
        answer.Complete(
            Failure<SignedPurchase>(BillingStatus::Failed, "the local store cannot keep its records"));
        co_return;
    }
    sheet_.Hide();
    purchasing_ = false;
    if (failure_ == StoreTestFailure::StopAfterPayment) {
        Log::Warning("LocalStore: stopping the program after the payment (test)");
        stop_();
    }
    answer.Complete(BillingResult<SignedPurchase>::Success(entry.purchase, "paid"));
}

LocalStore::Entry LocalStore::MakePurchase(const Product& product, const std::string& payload) {
    Entry entry;
    entry.purchaseToken = RandomToken();
    Ordered json;
    json["orderId"] = "LOCAL." + std::to_string(nextOrder_);
    json["packageName"] = PACKAGE_NAME;
    json["productId"] = failure_ == StoreTestFailure::UnknownProduct ? UNKNOWN_PRODUCT_ID : product.productId;
    json["purchaseTime"] = NowMilliseconds();
    json["purchaseState"] = 0;
    json["developerPayload"] = payload;
    json["purchaseToken"] = entry.purchaseToken;
    entry.purchase.originalJson = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A bad signature is a good signature of other bytes: valid Base64 that does not verify.
    entry.purchase.dataSignature =
        signer_.Sign(failure_ == StoreTestFailure::Signature ? entry.purchase.originalJson + " "
                                                             : entry.purchase.originalJson);
    return entry;
}

BillingTask<NoBillingData> LocalStore::Consume(const std::string& purchaseToken) {
    BillingTask<NoBillingData> answer;
    StartRoutine(AnswerConsume(purchaseToken, answer));
    return answer;
}

Routine LocalStore::AnswerConsume(std::string purchaseToken, BillingTask<NoBillingData> answer) {
    co_await WaitSeconds(ANSWER_DELAY);
    Entry* found = nullptr;
    for (Entry& entry : entries_) {
        if (entry.purchaseToken == purchaseToken) {
            found = &entry;
        }
    }
    if (found == nullptr || found->consumed) {
        answer.Complete(Failure<NoBillingData>(
            BillingStatus::Failed,
            found == nullptr ? "no such purchase" : "the purchase is already consumed"));
        co_return;
    }
    if (failure_ == StoreTestFailure::Consume) {
        answer.Complete(
            Failure<NoBillingData>(BillingStatus::Failed, "the local store refuses to consume (test)"));
        co_return;
    }
    if (failure_ != StoreTestFailure::Redeliver) {
        found->consumed = true;
        if (!Save()) {
            found->consumed = false;
            answer.Complete(
                Failure<NoBillingData>(BillingStatus::Failed, "the local store cannot keep its records"));
            co_return;
        }
    }
    if (failure_ == StoreTestFailure::StopAfterConsume) {
        Log::Warning("LocalStore: stopping the program after the consumption (test)");
        stop_();
    }
    answer.Complete(BillingResult<NoBillingData>::Success({}, "consumed"));
}

BillingTask<std::vector<SignedPurchase>> LocalStore::OwnedPurchases() {
    BillingTask<std::vector<SignedPurchase>> answer;
    StartRoutine(AnswerOwned(answer));
    return answer;
}

Routine LocalStore::AnswerOwned(BillingTask<std::vector<SignedPurchase>> answer) {
    co_await WaitSeconds(ANSWER_DELAY);
    std::vector<SignedPurchase> owned;
    for (const Entry& entry : entries_) {
        if (!entry.consumed) {
            owned.push_back(entry.purchase);
        }
    }
    answer.Complete(BillingResult<std::vector<SignedPurchase>>::Success(std::move(owned)));
}

void LocalStore::Disconnect() {
    Log::Info("LocalStore: disconnected");
}

const LocalStore::Product* LocalStore::FindProduct(const std::string& productId) const {
    for (const Product& product : catalogue_) {
        if (!product.productId.empty() && product.productId == productId) {
            return &product;
        }
    }
    return nullptr;
}

void LocalStore::Load() {
    std::error_code error;
    if (!std::filesystem::exists(recordsFile_, error)) {
        return;
    }
    std::ifstream stream(recordsFile_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    const auto purchases = root.is_object() ? root.find("purchases") : root.end();
    if (!root.is_object() || purchases == root.end() || !purchases->is_array()) {
        std::filesystem::path aside = recordsFile_;
        aside += ".damaged";
        std::filesystem::rename(recordsFile_, aside, error);
        Log::Error("LocalStore: its records at {0} cannot be read; moved aside", recordsFile_.string());
        return;
    }
    for (const nlohmann::json& item : *purchases) {
        if (!item.is_object()) {
            continue;
        }
        Entry entry;
        entry.purchase.originalJson = item.value("originalJson", "");
        entry.purchase.dataSignature = item.value("dataSignature", "");
        entry.purchaseToken = item.value("purchaseToken", "");
        entry.consumed = item.value("consumed", false);
        entries_.push_back(std::move(entry));
    }
    nextOrder_ = std::max(root.value("nextOrder", 1), static_cast<int>(entries_.size()) + 1);
}

bool LocalStore::Save() const {
    Ordered root;
    root["nextOrder"] = nextOrder_;
    root["purchases"] = Ordered::array();
    for (const Entry& entry : entries_) {
        Ordered item;
        item["originalJson"] = entry.purchase.originalJson;
        item["dataSignature"] = entry.purchase.dataSignature;
        item["purchaseToken"] = entry.purchaseToken;
        item["consumed"] = entry.consumed;
        root["purchases"].push_back(std::move(item));
    }
    std::error_code error;
    std::filesystem::create_directories(recordsFile_.parent_path(), error);
    std::filesystem::path temporary = recordsFile_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        out.flush();
        if (!out) {
            Log::Error("LocalStore: cannot write its records at {0}", temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, recordsFile_, error);
    if (error) {
        Log::Error("LocalStore: cannot replace its records at {0}: {1}", recordsFile_.string(),
                   error.message());
        return false;
    }
    return true;
}

}  // namespace crostic
