-- A small script to show what kelvra does.
create procedure dbo.GetRecentOrders @CustomerId int, @Days int = 30 as
begin
  set nocount on;
  select o.OrderId, o.OrderDate, sum(l.Quantity * l.UnitPrice) as Total
  from dbo.Orders o join dbo.OrderLines l on l.OrderId = o.OrderId
  where o.CustomerId = @CustomerId and o.OrderDate >= dateadd(day, -@Days, getdate())
  group by o.OrderId, o.OrderDate
  order by o.OrderDate desc;
end
go
