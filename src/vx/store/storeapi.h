#pragma once
// Store services: the store client is started with the program, its
// notifications are delivered once per frame, and it reports the game
// language and names its result codes.
//
// One instance lives in a module-wide slot. The platform application creates
// it first thing in its initialize (createStoreApi with the framework's
// application id; false fails the initialize), calls update at the end of
// every message pump that did not meet the quit message, and destroys it in
// its finalize (destroyStoreApi).
#include <cstdint>

#include "vx/system/language.h"
#include "vx/text/wstring.h"

namespace vx {

// The base class is the complete inert implementation, used when the
// application id is -1: it touches no client and no file.
class StoreApi {
 public:
  StoreApi() = default;
  StoreApi(const StoreApi&) = delete;
  StoreApi& operator=(const StoreApi&) = delete;
  virtual ~StoreApi();

  // Starts the client. Inert: true.
  virtual bool initialize(int32_t appId);
  // Shuts the client down. Inert: nothing.
  virtual void finalize();
  // Runs the handlers of every pending client notification on the calling
  // (main) thread, inside this call. Inert: nothing.
  virtual void update();
  // The name of a client result code. Inert: empty.
  virtual WString getResultText(int32_t code);
  // The client's current game language. Inert: Undetermined.
  virtual Language getLanguage();
};

// True at once when the slot is taken. Application id -1 puts the inert
// instance in the slot (true); any other id a LocalStoreApi, and the result is
// that of its initialize (the instance stays in the slot either way).
bool createStoreApi(int32_t appId);
// Finalizes and deletes the instance; the slot is empty afterwards.
void destroyStoreApi();
// The instance in the slot, or null.
StoreApi* getStoreApi();

}  // namespace vx
