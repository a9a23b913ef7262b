-- Players a day: installs that sent anything, by UTC day.
SELECT event_date AS day, uniqExact(install_id) AS players, uniqExact(run_id) AS runs, count() AS events
FROM events FINAL
GROUP BY day
ORDER BY day
