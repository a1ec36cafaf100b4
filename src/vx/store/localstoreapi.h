#pragma once
// The store services over the local store client (localstoreclient.h).
#include <cstdint>
#include <memory>
#include <string_view>

#include "vx/store/localstoreclient.h"
#include "vx/store/storeapi.h"

namespace vx {

class LocalStoreApi final : public StoreApi, private StoreClientListener {
 public:
  // Makes the client and registers for its overlay and shutdown notifications.
  LocalStoreApi();
  ~LocalStoreApi() override;

  // Starts the client, which reads the state file; never fails.
  bool initialize(int32_t appId) override;
  void finalize() override;
  void update() override;
  // The result name of codes 1..112, else "Unknown error".
  WString getResultText(int32_t code) override;
  Language getLanguage() override;

  const std::shared_ptr<LocalStoreClient>& getClient() const { return client_; }

 private:
  // The overlay appearing deactivates the main window, its going away reactivates it.
  void onGameOverlayActivated(bool shown) override;
  // The client going away asks the framework to close the main window.
  void onClientShutdown() override;

  std::shared_ptr<LocalStoreClient> client_;
};

// The language of a store language name: XXH32 of the name's bytes looked up
// in the store's table; Undetermined for an empty or unknown name (the table
// is case-sensitive). "french" and "spanish" give FrenchCanada and
// SpanishLatinAmerica: the table keeps the first entry of a name.
Language languageFromStoreName(std::string_view name);

// The running client of the store services in the slot; null when there is
// none (no instance, the inert instance, or a client that was shut down).
// The game's own statistics code talks to the client through this.
std::shared_ptr<LocalStoreClient> getStoreClient();

}  // namespace vx
