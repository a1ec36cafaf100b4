/*
 * Hands out the one shared set of damage hooks, built on first use.
 */
#include "game/actor/damageservices.h"

DamageServices& DamageServices::getInstance() {
  static DamageServices services;
  return services;
}
