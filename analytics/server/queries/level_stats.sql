-- Per level: wins, median solving time, mean stars, hints and errors (the event reporter's wins).
SELECT
    visitParamExtractInt(params, 'level') AS level,
    count() AS wins,
    round(median(visitParamExtractFloat(params, 'completion_time')), 1) AS median_time_s,
    round(avg(visitParamExtractInt(params, 'stars')), 2) AS mean_stars,
    round(avg(visitParamExtractInt(params, 'hints_used')), 2) AS mean_hints,
    round(avg(visitParamExtractInt(params, 'errors')), 2) AS mean_errors
FROM events FINAL
WHERE reporter = 'events' AND name = 'puzzle_completed'
GROUP BY level
ORDER BY level
