#include "game/actor/damageservices.h"

DamageServices& DamageServices::Get() {
  static DamageServices services;
  return services;
}
