-- Laid over Tallow Camp by a patch folder (1_01/): the player sets out with
-- the gem-set parasol (three orbs in its slots, an ability and a resonance
-- entry) and a killer orb, and a stranger north of the start shows the
-- parasol's orbs in the orb window (mode 1, the orbs only) and says which
-- row was chosen; talked to again, the orb item, which holds no orbs of its
-- own: an empty window that only cancel leaves.
FloorDesc = {
  zone_name = "Tallow Camp",
  floor_type = 2,
  map_type = 1,
  mapchip_id = 0,
  bgm_id = 3,
  map_size = {40, 24},
  player_point = {20, 14},
  enable_miss = true,
  enable_announce = false,
  npcs = {
    {50, 1, 1, 20, 13, 4, 0},
  },
}

-- The first talk shows the parasol, every later one the orb item.
local talks = 0
function stranger_talk()
  local player = find_player()
  if player == nil then return end
  talks = talks + 1
  local name = talks == 1 and "Parasol" or "Orb item"
  Npc.open_orb_select(Actor.get_item(player, talks == 1 and 0 or 1), 1)
  coroutine.yield()
  AdvSys.msg(name .. " orb row " .. tostring(Npc.get_menu_select()) .. ".", "Stranger", -1)
  coroutine.yield()
end

function enter_floor()
  local player = find_player()
  if player ~= nil then
    Actor.clear_items(player)
    -- Level 1 + 4, aug +2.
    Actor.supply_item(player, eItemCategory.Weapon, eWeaponType.Umbrella, 0, 4, 2)
    Actor.supply_item(player, eItemCategory.Orb, eOrbType.Killer)
  end
  local stranger = Dungeon.get_npcs_handle(0)
  if stranger >= 0 then
    Dungeon.set_gameobj_event(stranger, eEventType.Npc, eEventMode.Actor, "stranger_talk")
  end
end
