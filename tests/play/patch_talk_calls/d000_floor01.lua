-- Laid over Tallow Camp by a patch folder (1_01/): a stranger north of the
-- start whose talk asks a dialog of kind 9 (no option: only cancel leaves
-- it), then opens menu 99 (no such menu: none opens) and the extra route
-- menu on route 9999 (past the route table: it closes at once), then says
-- a last line, which shows the talk went on past them. The cell east of
-- the start holds an extra route event on route 9999.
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

function stranger_talk()
  Npc.open_dialog("x", 9)
  coroutine.yield()
  left_by = Npc.get_menu_select()
  Npc.open_menu(99, 0)
  coroutine.yield()
  Npc.open_menu(eMenuType.ExtraRoute, 9999)
  coroutine.yield()
  AdvSys.msg("Left the dialog (" .. tostring(left_by) .. "), no menu 99, no route 9999; the talk goes on.",
             "Stranger", -1)
  coroutine.yield()
end

function enter_floor()
  -- East of the start: an extra route past the end of the route table.
  Dungeon.set_cell_event(21, 14, eEventType.ExtraRoute, eEventMode.OnCell, 9999)
  local stranger = Dungeon.get_npcs_handle(0)
  if stranger >= 0 then
    Dungeon.set_gameobj_event(stranger, eEventType.Npc, eEventMode.Actor, "stranger_talk")
  end
end
