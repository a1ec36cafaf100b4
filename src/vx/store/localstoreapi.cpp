/*
 * Connects the local store client to the rest of the engine. Start, stop and update calls are
 * passed straight to the client, which this object creates and listens to for its whole life.
 * Notifications go the other way: an overlay change becomes an activation event for the main
 * window, and a store shutdown becomes a request to close the framework. Two fixed tables
 * translate the store's own values, result codes into names by position and language names into
 * engine languages by hash. Input that a table does not know gets a fallback value, not an error.
 */
#include "vx/store/localstoreapi.h"

#include <array>
#include <unordered_map>
#include <utility>

#include "vx/platform/backends.h"
#include "vx/system/event.h"
#include "vx/system/eventhandlermanager.h"
#include "vx/system/framework.h"
#include "vx/text/encoding.h"

namespace vx {

namespace {

// Names of the store's result codes 1..112.
constexpr std::array<std::u16string_view, 112> kResultNames = {
    u"OK",                                        // 1
    u"Fail",                                      // 2
    u"NoConnection",                              // 3
    u"NoConnectionRetry",                         // 4
    u"InvalidPassword",                           // 5
    u"LoggedInElsewhere",                         // 6
    u"InvalidProtocolVer",                        // 7
    u"InvalidParam",                              // 8
    u"FileNotFound",                              // 9
    u"Busy",                                      // 10
    u"InvalidState",                              // 11
    u"InvalidName",                               // 12
    u"InvalidEmail",                              // 13
    u"DuplicateName",                             // 14
    u"AccessDenied",                              // 15
    u"Timeout",                                   // 16
    u"Banned",                                    // 17
    u"AccountNotFound",                           // 18
    u"InvalidUserID",                             // 19
    u"ServiceUnavailable",                        // 20
    u"NotLoggedOn",                               // 21
    u"Pending",                                   // 22
    u"EncryptionFailure",                         // 23
    u"InsufficientPrivilege",                     // 24
    u"LimitExceeded",                             // 25
    u"Revoked",                                   // 26
    u"Expired",                                   // 27
    u"AlreadyRedeemed",                           // 28
    u"DuplicateRequest",                          // 29
    u"AlreadyOwned",                              // 30
    u"IPNotFound",                                // 31
    u"PersistFailed",                             // 32
    u"LockingFailed",                             // 33
    u"LogonSessionReplaced",                      // 34
    u"ConnectFailed",                             // 35
    u"HandshakeFailed",                           // 36
    u"IOFailure",                                 // 37
    u"RemoteDisconnect",                          // 38
    u"ShoppingCartNotFound",                      // 39
    u"Blocked",                                   // 40
    u"Ignored",                                   // 41
    u"NoMatch",                                   // 42
    u"AccountDisabled",                           // 43
    u"ServiceReadOnly",                           // 44
    u"AccountNotFeatured",                        // 45
    u"AdministratorOK",                           // 46
    u"ContentVersion",                            // 47
    u"TryAnotherCM",                              // 48
    u"PasswordRequiredToKickSession",             // 49
    u"AlreadyLoggedInElsewhere",                  // 50
    u"Suspended",                                 // 51
    u"Cancelled",                                 // 52
    u"DataCorruption",                            // 53
    u"DiskFull",                                  // 54
    u"RemoteCallFailed",                          // 55
    u"PasswordUnset",                             // 56
    u"ExternalAccountUnlinked",                   // 57
    u"PlatformTicketInvalid",                       // 58
    u"ExternalAccountAlreadyLinked",              // 59
    u"RemoteFileConflict",                        // 60
    u"IllegalPassword",                           // 61
    u"SameAsPreviousValue",                       // 62
    u"AccountLogonDenied",                        // 63
    u"CannotUseOldPassword",                      // 64
    u"InvalidLoginAuthCode",                      // 65
    u"AccountLogonDeniedNoMail",                  // 66
    u"HardwareNotCapableOfIPT",                   // 67
    u"IPTInitError",                              // 68
    u"ParentalControlRestricted",                 // 69
    u"SocialQueryError",                          // 70
    u"ExpiredLoginAuthCode",                      // 71
    u"IPLoginRestrictionFailed",                  // 72
    u"AccountLockedDown",                         // 73
    u"AccountLogonDeniedVerifiedEmailRequired",   // 74
    u"NoMatchingURL",                             // 75
    u"BadResponse",                               // 76
    u"RequirePasswordReEntry",                    // 77
    u"ValueOutOfRange",                           // 78
    u"UnexpectedError",                           // 79
    u"Disabled",                                  // 80
    u"InvalidCEGSubmission",                      // 81
    u"RestrictedDevice",                          // 82
    u"RegionLocked",                              // 83
    u"RateLimitExceeded",                         // 84
    u"AccountLoginDeniedNeedTwoFactor",           // 85
    u"ItemDeleted",                               // 86
    u"AccountLoginDeniedThrottle",                // 87
    u"TwoFactorCodeMismatch",                     // 88
    u"TwoFactorActivationCodeMismatch",           // 89
    u"AccountAssociatedToMultiplePartners",       // 90
    u"NotModified",                               // 91
    u"NoMobileDevice",                            // 92
    u"TimeNotSynced",                             // 93
    u"SmsCodeFailed",                             // 94
    u"AccountLimitExceeded",                      // 95
    u"AccountActivityLimitExceeded",              // 96
    u"PhoneActivityLimitExceeded",                // 97
    u"RefundToWallet",                            // 98
    u"EmailSendFailure",                          // 99
    u"NotSettled",                                // 100
    u"NeedCaptcha",                               // 101
    u"ServerTokenDenied",                         // 102
    u"GSOwnerDenied",                             // 103
    u"InvalidItemType",                           // 104
    u"IPBanned",                                  // 105
    u"ServerTokenExpired",                        // 106
    u"InsufficientFunds",                         // 107
    u"TooManyPending",                            // 108
    u"NoSiteLicensesFound",                       // 109
    u"NetworkSendExceeded",                       // 110
    u"AccountNotFriends",                         // 111
    u"LimitedUserAccount",                        // 112
};

// Keyed by the name's hash alone; the first entry of a name wins.
const std::unordered_map<uint32_t, Language>& languageTable() {
  // Built on the first call and only read afterwards; the language guarantees that this
  // initialization runs once even when threads arrive together. Being static, the table outlives
  // the call, so a reference to it can be returned.
  static const std::unordered_map<uint32_t, Language> table = [] {
    const std::pair<std::string_view, Language> entries[] = {
        {"english", Language::EnglishUS},
        {"french", Language::FrenchCanada},
        {"schinese", Language::ChineseSimplified},
        {"tchinese", Language::ChineseTraditional},
        {"dutch", Language::Dutch},
        {"french", Language::French},
        {"german", Language::German},
        {"italian", Language::Italian},
        {"japanese", Language::Japanese},
        {"koreana", Language::Korean},
        {"spanish", Language::SpanishLatinAmerica},
        {"portuguese", Language::Portuguese},
        {"russian", Language::Russian},
        {"spanish", Language::Spanish},
    };
    std::unordered_map<uint32_t, Language> map;
    // emplace leaves an existing key alone, so the order of the entries decides: "french" gives
    // FrenchCanada and "spanish" gives SpanishLatinAmerica, and the later French and Spanish
    // entries do not get in. Assigning through operator[] would reverse both results.
    for (const auto& [name, language] : entries) map.emplace(makeStringId(name), language);
    return map;
  }();
  return table;
}

}  // namespace

// Hashes are compared, not the text, so the match is only as exact as makeStringId. A name whose
// hash is not in the table ends as Undetermined.
Language languageFromStoreName(std::string_view name) {
  // An empty name has the key 0, which no name in the table has.
  const uint32_t key = name.empty() ? 0 : makeStringId(name);
  const auto& table = languageTable();
  const auto it = table.find(key);
  return it == table.end() ? Language::Undetermined : it->second;
}

// Registered here and not in initialize, so the object is already listening when the client's init
// runs.
LocalStoreApi::LocalStoreApi() : client_(std::make_shared<LocalStoreClient>()) { client_->addListener(this); }

// The client is held by shared pointer, so another holder can keep it alive after this object;
// without the removal it would be left with a destroyed listener.
LocalStoreApi::~LocalStoreApi() { client_->removeListener(this); }

bool LocalStoreApi::initialize(int32_t appId) { return client_->init(appId); }

void LocalStoreApi::finalize() { client_->shutdown(); }

void LocalStoreApi::update() { client_->runCallbacks(); }

WString LocalStoreApi::getResultText(int32_t code) {
  // Has to come before the index is formed, since code - 1 becomes unsigned there and 0 would turn
  // into a huge position. The table size is cast to keep the comparison signed. Codes 0, -5 and
  // 113 all give the fallback text.
  if (code < 1 || code > static_cast<int32_t>(kResultNames.size())) return u"Unknown error";
  // Codes start at 1 and positions at 0: code 8 reads element 7, InvalidParam, and code 112 reads
  // element 111, the last. Inserting or removing a line in the table therefore shifts the names of
  // the codes behind it.
  return WString(kResultNames[static_cast<size_t>(code - 1)]);
}

// Asked anew on each call and not kept here, so a change reported by the client shows at the next
// call.
Language LocalStoreApi::getLanguage() { return languageFromStoreName(client_->getCurrentGameLanguage()); }

// The flag is inverted on its way to the window: shown true dispatches an Activate built with
// false, and shown false one built with true.
void LocalStoreApi::onGameOverlayActivated(bool shown) {
  const auto& mainWindow = backends().mainWindow;
  // The backend hook may be unset, so it is tested before it is called. Holding the result as a
  // shared pointer keeps the window alive until it is handed to dispatch.
  std::shared_ptr<Window> window = mainWindow ? mainWindow() : nullptr;
  EventHandlerManager* handlers = EventHandlerManager::get();
  // A notification that finds no window or no handler manager is dropped, not kept for later: a
  // window made afterwards hears of the overlay only at the next change.
  if (window == nullptr || handlers == nullptr) return;
  handlers->dispatch(std::move(window), std::make_shared<Activate>(!shown));
}

void LocalStoreApi::onClientShutdown() {
  // Does nothing when there is no framework. The client is not shut down from inside its own
  // notification; that is left to finalize.
  if (Framework* framework = getFramework()) framework->requestClose();
}

}  // namespace vx
