-- After the Lantern Caves: what a new player carries out of Tallow Camp once
-- his first expedition is behind him. The caves' kit came home with him and
-- waits in the warehouse beside its first stock; he takes out the eelcatcher
-- fork (in hand), the satchel, the two bitterroot tonics, the travel loaf,
-- and from the warehouse's own stock its two loaves and the antidotes. He
-- goes alone and at level 1: a dungeon is entered without the levels of the
-- last one.
function careful_arrival()
  local player = Dungeon.get_player_handle()
  if player == nil then error("the arrival found no player") end
  local C = eItemCategory
  local function carry(category, kind)
    Actor.add_item(player, category, kind)
    local item = Actor.get_item(player, Actor.get_num_items(player) - 1)
    if item == nil then error("the arrival could not carry item " .. category .. "/" .. kind) end
    Item.identify(item)
    return item
  end
  Actor.supply_item(player, C.Sukima, eSukimaType.NormalSukima, 4, 0)
  local fork = carry(C.Weapon, eWeaponType.Trident)
  Item.reincarnation_self(fork, 1)
  if Actor.get_weapon(player) == nil then Item.equip_item(fork, player) end
  carry(C.Drug, eDrugType.GreenTea)
  carry(C.Drug, eDrugType.GreenTea)
  carry(C.Food, eFoodType.Ohagi)
  carry(C.Food, eFoodType.Ohagi)
  carry(C.Food, eFoodType.BigOhagi)
  for _ = 1, 3 do carry(C.Drug, eDrugType.Antidote) end
end
