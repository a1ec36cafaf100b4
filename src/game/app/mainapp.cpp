/*
 * Runs the program from start-up to shutdown, passing the framework's calls on to the game manager
 * singleton. The constructor puts the options and key bindings into the services record, so both
 * can be reached before initialize runs. processCommandLine only stores the low-end switch;
 * initialize combines it with the card's capabilities, so the switch must be read first to count.
 * Initialize then settles the language, followed by metadata, engine manager and game manager, and
 * returns false at the first step that fails.
 */
#include "game/app/mainapp.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>

#include "game/app/gamemanager.h"
#include "game/services/gameservices.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/platform/icon.h"
#include "vx/platform/messagebox.h"
#include "vx/platform/window.h"
#include "vx/platform/windowlist.h"
#include "vx/store/localstoreapi.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/event.h"
#include "vx/system/logging.h"

CMainApp::CMainApp() : Framework(StoreApplicationId) {
  // The record takes the addresses of the two members but only a copy of the language, so a later
  // change to language_ must be written there again, as initialize does.
  GameServices& services = GameServices::getInstance();
  services.setting = &gameSetting_;
  services.keyConfig = &keyConfig_;
  services.language = language_;
}

CMainApp::~CMainApp() {
  GameServices& services = GameServices::getInstance();
  // Each pointer is cleared only while it still names this object's member; one set by other code
  // since then stays. The body runs before the members are destroyed.
  if (services.setting == &gameSetting_) services.setting = nullptr;
  if (services.keyConfig == &keyConfig_) services.keyConfig = nullptr;
}

CMainApp* CMainApp::getInstance() { return dynamic_cast<CMainApp*>(vx::getFramework()); }

std::map<vx::WString, vx::WString> CMainApp::parseCommandLine(int argc, const vx::WString* argv) {
  std::map<vx::WString, vx::WString> args;
  for (int i = 1; i < argc; ++i) {
    const vx::WString& arg = argv[i];
    // Only the first equals sign splits: "a=b=c" gives key "a" with value "b=c", and "=x" gives an
    // empty key.
    const size_t equals = arg.find(u'=');
    if (equals == vx::WString::npos) {
      args[arg] = vx::WString();
    } else {
      args[arg.substr(0, equals)] = arg.substr(equals + 1);
    }
  }
  return args;
}

bool CMainApp::processCommandLine(int argc, const vx::WString* argv) {
  forceLowSpec_ = parseCommandLine(argc, argv).count(ForceLowSpecKey) != 0 ? 1 : 0;
  return true;
}

bool CMainApp::isSupportedHardware(const vx::GraphicsCapabilities& caps) {
  return caps.featureClass >= 1 && caps.maxTextureSize >= 4096;
}

bool CMainApp::isLowSpecHardware(const vx::GraphicsCapabilities& caps, bool forced) {
  // A card with 4096-texel textures passes isSupportedHardware yet runs in low-end mode here; 8192
  // and feature level 11 are both needed to avoid it.
  return forced || caps.maxTextureSize < 8192 || caps.featureLevel11 == 0;
}

int32_t CMainApp::languageFromStoreName(std::string_view name) {
  if (name == "english") return English;
  if (name == "tchinese") return TraditionalChinese;
  if (name == "schinese") return SimplifiedChinese;
  if (name == "japanese") return Japanese;
  return English;
}

void CMainApp::setWindowIcon() {
  vx::WindowList* windows = vx::getWindowList();
  if (windows == nullptr) return;
  if (std::shared_ptr<vx::Window> window = windows->findWindow(vx::ApplicationSettings::getInstance().title).lock()) {
    window->setIcon(vx::ProgramIconId);
  }
}

bool CMainApp::initialize() {
  setWindowIcon();

  vx::GraphicsSystem* graphics = vx::GraphicsSystem::getInstance();
  vx::GraphicsDevice* device = graphics ? graphics->getGraphicsDevice() : nullptr;
  const vx::GraphicsCapabilities caps = device ? device->getCapabilities() : vx::GraphicsCapabilities{};
  if (!isSupportedHardware(caps)) {
    vx::showErrorMessage(UnsupportedCaption, UnsupportedText);
    return false;
  }
  CGameManager::GetInstance()->setLowSpec(isLowSpecHardware(caps, forceLowSpec_ != 0));
  CGameManager::GetInstance()->setSaveFiles(true);

  language_ = DefaultLanguage;
  if (std::shared_ptr<vx::LocalStoreClient> store = vx::getStoreClient()) {
    language_ = languageFromStoreName(store->getCurrentGameLanguage());
  }
  GameServices::getInstance().language = language_;

  if (!metadata_.initialize()) {
    reportError("AppMetadata initialize failed");
    return false;
  }
  if (!engineManager_.initialize()) {
    reportError("QzOrrinManager initialize failed");
    return false;
  }
  if (!CGameManager::GetInstance()->initialize()) {
    reportError("CGameManager initialize failed");
    return false;
  }
  return true;
}

void CMainApp::finalize() {
  // Reverse of the start-up order: the game manager goes first, while the engine manager that was
  // set up before it is still running.
  CGameManager::GetInstance()->finalize();
  CGameManager::DestroyInstance();
  engineManager_.finalize();
  // The store services are shut down by the framework's exit sequence.
}

void CMainApp::update() { CGameManager::GetInstance()->update(); }

void CMainApp::render(vx::GraphicsContext* context, vx::RenderTarget* backBuffer, vx::DepthBuffer* depthBuffer) {
  CGameManager::GetInstance()->draw(context, backBuffer, depthBuffer);
}

bool CMainApp::onEvent(std::shared_ptr<vx::Window>, std::shared_ptr<vx::Event> event) {
  if (event && event->type == vx::EventType::WindowResize) {
    const auto& resize = static_cast<const vx::WindowResize&>(*event);
    CGameManager::GetInstance()->onWindowResize(static_cast<uint16_t>(resize.width),
                                                static_cast<uint16_t>(resize.height));
  }
  return false;
}

int CMainApp::reportError(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // vsnprintf returns the length the whole text would need, not what fitted, and a negative number
  // when formatting fails.
  const int formatted = std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  if (formatted < 0) return 0;
  // Standard output is often not kept: the log holds the line as well.
  VX_LOG_ERROR << buffer;
  std::fputs(buffer, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  // A 2,000-character message is cut to 1,023 plus the terminator and returns 1,023; a
  // 10-character one returns 10. The line break isn't counted.
  const int written = formatted < static_cast<int>(sizeof(buffer)) ? formatted : static_cast<int>(sizeof(buffer)) - 1;
  return written;
}
