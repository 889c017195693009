-- The trip meter's two overlay pages. Peerglass shows them right after its off entry, before
-- its own pages: T once shows "frames", T twice "trip".
local framesDrawn = 0

-- A value that changes on every frame the page is drawn.
AddDebugMode("frames", function()
    framesDrawn = framesDrawn + 1
    return "Frames drawn: " .. framesDrawn
end)

-- Several lines: "\n" starts a new one.
AddDebugMode("trip", function()
    local legs = { "Harbour", "Old Town", "Airport" }
    local lines = { "Legs: " .. #legs }
    for number, name in ipairs(legs) do
        lines[#lines + 1] = "Leg " .. number .. ": " .. name
    end
    lines[#lines + 1] = "Running on " .. _VERSION
    return table.concat(lines, "\n")
end)
