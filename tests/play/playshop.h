#pragma once
// orrin-play --shop: the floor's shop as the player would come to know it,
// one line whenever it changes (checked once a frame in floor play):
//   "shop: unpaid <n>, thief <yes|no>, <keeper>; ..., guards <g>"
// each keeper "keeper <type> keeping on its post x,y", "keeper <type>
// keeping at x,y (post x,y)" or "keeper <type> hostile at x,y", in the
// order they joined the shop; <g> counts the hostile guards of the thief's
// guard types that are no keepers (the alarm's). Nothing while no shop is open.
// With it, whenever they change, what lies on the floor and the shop's
// merchandise lists:
//   "goods: lying <category>:<type>[ unpaid] at x,y, ...; merchandise <list> | <list> | <list>"
// the items by row then column (" unpaid" for shop goods), each list's items
// as <category>:<type> in order ("-" for an empty one, "none" without lists).
namespace play_shop {

void OnFrame();

}  // namespace play_shop
