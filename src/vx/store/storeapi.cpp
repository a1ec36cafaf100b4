#include "vx/store/storeapi.h"

#include <memory>
#include <new>

#include "vx/store/localstoreapi.h"

namespace vx {

namespace {

std::unique_ptr<StoreApi> gStoreApi;

}  // namespace

StoreApi::~StoreApi() = default;

bool StoreApi::initialize(int32_t) { return true; }
void StoreApi::finalize() {}
void StoreApi::update() {}
WString StoreApi::getResultText(int32_t) { return WString(); }
Language StoreApi::getLanguage() { return Language::Undetermined; }

bool createStoreApi(int32_t appId) {
  if (gStoreApi) return true;
  if (appId == -1) {
    gStoreApi.reset(new (std::nothrow) StoreApi());
    return gStoreApi != nullptr;
  }
  gStoreApi.reset(new (std::nothrow) LocalStoreApi());
  if (!gStoreApi) return false;
  return gStoreApi->initialize(appId);
}

void destroyStoreApi() {
  if (!gStoreApi) return;
  gStoreApi->finalize();
  gStoreApi.reset();
}

StoreApi* getStoreApi() { return gStoreApi.get(); }

std::shared_ptr<LocalStoreClient> getStoreClient() {
  auto* api = dynamic_cast<LocalStoreApi*>(gStoreApi.get());
  if (api == nullptr || !api->getClient()->isRunning()) return nullptr;
  return api->getClient();
}

}  // namespace vx
