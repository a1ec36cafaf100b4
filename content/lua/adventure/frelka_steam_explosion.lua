-- The steam scene: hot water thrown over a frost spirit (or drunk by the
-- frost-born player) flashes into a cloud of scalding steam. Started by the
-- hot-water drink with the spirit's object handle; its texts are the text
-- pool's "SteamScene_" keys.
function frelka_steam_explosion(handle)
  local A = AdvSys
  local T = ConstText.get

  A.se_play(eSEType.SE0004, 0)
  A.fadeout(0.3, 255, 255, 255, true)
  A.waitanim()
  coroutine.yield()

  A.msg(T("SteamScene_Hiss"))
  coroutine.yield()
  A.msg(T("SteamScene_Cloud"))
  coroutine.yield()

  A.fadein(0.5, 255, 255, 255, true)
  A.waitanim()
  coroutine.yield()
  return handle
end
