-- Coins earned by source and spent by item, all time.
SELECT flow, source, total, times
FROM
(
    SELECT 'earned' AS flow, visitParamExtractString(params, 'source') AS source,
           sum(visitParamExtractInt(params, 'amount')) AS total, count() AS times
    FROM events FINAL
    WHERE reporter = 'events' AND name = 'coins_earned'
    GROUP BY source
    UNION ALL
    SELECT 'spent' AS flow,
           concat(visitParamExtractString(params, 'item_type'), ':', visitParamExtractString(params, 'item_name')) AS source,
           sum(visitParamExtractInt(params, 'amount')) AS total, count() AS times
    FROM events FINAL
    WHERE reporter = 'events' AND name = 'coins_spent_detailed'
    GROUP BY source
)
ORDER BY flow, source
