-- Added after the sample route table: the Lantern Caves hold a run for two
-- minutes, as the Glass Steps hold one for one, so what a run has used of
-- its time limit can be followed from one start of the program to the next.
RouteDescTable[2].time_limit = 2
