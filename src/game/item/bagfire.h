#pragma once
// Fire reaching what an actor carries: a burnout, an incineration, a blast
// and a fire on the floor (which asks the orbs its own way) share one walk
// over the bag. Unless the actor wears an
// ItemProtection or FlameAbsorption orb, each unblessed item in bag order may
// catch fire: a tag loses 0 to 5 uses (a tag left with none is deleted after
// the incineration line), a food bakes. An uncursed guard tag (the one with
// the fewest uses) takes the first such hit instead and the walk ends. Then
// each worn ItemProtection orb breaks 1 time in 10 and frozen items thaw.
// Every line goes to the message log at once. Main thread only.
class CActor;
class CInventory;

struct CarriedFire {
  // Chances (percent) of a tag catching fire and of a food baking; a tag
  // chance of 0 leaves the tags alone.
  int tagPercent = 0;
  int bakePercent = 100;
  // Blessed items are passed over (a fire on the floor bakes them too).
  bool sparesBlessed = true;
};

void BurnCarriedItems(CActor& actor, const CarriedFire& fire);
// The walk over the bag alone: no orb asked, none broken, nothing thawed.
void BurnCarriedBag(CInventory& bag, const CarriedFire& fire);
